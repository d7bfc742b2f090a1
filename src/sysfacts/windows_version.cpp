#include "sysfacts/windows_version.h"

#include "reg/registry.h"
#include "sysfacts/decimal.h"

namespace {

// Str as it is, Dword as its decimal digits, anything else as "".
std::string value_text(const char* name) {
    const RegValue value = read_value(RegRoot::HKLM, CURRENT_VERSION_KEY, name);
    if (value.kind == RegValue::Kind::Str)
        return value.str;
    // Windows stores UBR as a number and the other two as strings, so both kinds have to become
    // text.
    if (value.kind == RegValue::Kind::Dword)
        return std::to_string(value.dword);
    return {};
}

}  // namespace

std::string windows_version_text(const std::string& build, const std::string& display_version, const std::string& ubr) {
    const std::uint32_t number = parse_u32(build).value_or(0);
    const char* name = number >= 22000 ? "Windows 11" : "Windows 10";
    const std::string update = ubr.empty() ? "" : "." + ubr;  // no stray dot when Windows gives no update number
    return std::string(name) + " " + display_version + " (build " + std::to_string(number) + update + ")";
}

std::string read_windows_version() {
    return windows_version_text(value_text("CurrentBuildNumber"), value_text("DisplayVersion"), value_text("UBR"));
}
