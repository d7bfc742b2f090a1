/*
 * Finds the update server's base address and builds the addresses of its files. The configured
 * text passes through usable_base_address before anything is appended, because the builders simply
 * join strings and add their own slash.
 */
#include "updater/update_server.h"

#include "reg/registry.h"
#include "text/unicode.h"
#include "updater/url.h"

std::string configured_update_server(const std::string& built_in) {
    const RegValue value = read_value(RegRoot::HKLM, UPDATE_SERVER_KEY, UPDATE_SERVER_VALUE);
    // A value of another type or of white space alone counts as not set. The text goes back
    // untrimmed, since usable_base_address trims it.
    if (value.kind == RegValue::Kind::Str && !trim_text(value.str).empty())
        return value.str;
    return built_in;
}

Result<std::string> usable_base_address(const std::string& setting) {
    std::string base = trim_text(setting);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // Anything but https would let a download arrive unverified by the server's certificate.
    if (!is_https_address(base))
        return Result<std::string>::failure("the update server address is not https: " + base);
    return Result<std::string>::success(base);
}

namespace {

std::string with_time(const std::string& address, std::int64_t unix_seconds) {
    return address + "?t=" + std::to_string(unix_seconds < 0 ? 0 : unix_seconds);
}

}  // namespace

std::string manifest_address(const std::string& base, std::int64_t unix_seconds) {
    return with_time(base + "/version.json", unix_seconds);
}

std::string signature_address(const std::string& base, std::int64_t unix_seconds) {
    return with_time(base + "/version.json.sig", unix_seconds);
}

std::string download_address(const std::string& base, const std::string& file) {
    return base + "/" + file;
}
