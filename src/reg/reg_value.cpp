/*
 * Turns raw registry data into one tagged value and words values and failures for display. The
 * factories set the kind together with its own payload field and leave the others at their
 * defaults; comparison and display then read only the field the kind selects, so the two must be
 * set together.
 */
#include "reg/reg_value.h"

#include "text/unicode.h"

const char* root_name(RegRoot root) {
    switch (root) {
    case RegRoot::HKCU: return "HKCU";
    case RegRoot::HKLM: return "HKLM";
    case RegRoot::HKU: return "HKU";
    }
    return "";
}

RegValue RegValue::Dword(std::uint32_t value) {
    RegValue v;
    v.kind = Kind::Dword;
    v.dword = value;
    return v;
}

RegValue RegValue::Str(std::string value) {
    RegValue v;
    v.kind = Kind::Str;
    v.str = std::move(value);
    return v;
}

RegValue RegValue::Bin(std::vector<std::uint8_t> value) {
    RegValue v;
    v.kind = Kind::Bin;
    v.bin = std::move(value);
    return v;
}

RegValue RegValue::Missing() {
    return RegValue();
}

bool RegValue::operator==(const RegValue& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Dword: return dword == other.dword;
    case Kind::Str: return str == other.str;
    case Kind::Bin: return bin == other.bin;
    case Kind::Missing: return true;
    }
    return false;
}

RegValue value_from_raw(std::uint32_t type, const std::uint8_t* data, std::size_t size) {
    if (type == REG_TYPE_SZ || type == REG_TYPE_EXPAND_SZ) {
        // Halving rounds down: 5 bytes give 2 units and the fifth is never read. Joined low byte
        // first, 41 00 becomes 0x0041, whatever the alignment of the data.
        std::u16string units(size / 2, u'\0');
        for (size_t i = 0; i < units.size(); i++)
            units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        // Registry strings need not end in a NUL; without one the whole text stays.
        const size_t nul = units.find(u'\0');
        if (nul != std::u16string::npos)
            units.resize(nul);
        return RegValue::Str(utf16_to_utf8_lossy(units));
    }
    // A DWORD shorter than 4 bytes falls through and keeps its bytes as Bin; bytes past the fourth
    // are ignored. The casts keep the shift by 24 out of a signed int's sign bit.
    if (type == REG_TYPE_DWORD && size >= 4)
        return RegValue::Dword(static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                               (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24));
    return RegValue::Bin(std::vector<std::uint8_t>(data, data + size));
}

std::string reg_open_error(const std::string& path) {
    return "could not open " + path + " (run as administrator?)";
}

std::string reg_write_error(const std::string& path, const std::string& name, unsigned long code) {
    return "could not write " + path + "\\" + name + " (error " + std::to_string(code) + ")";
}

std::string reg_delete_error(const std::string& path, const std::string& name, unsigned long code) {
    return "could not delete " + path + "\\" + name + " (error " + std::to_string(code) + ")";
}

std::string reg_value_text(const RegValue& value) {
    switch (value.kind) {
    case RegValue::Kind::Dword: return std::to_string(value.dword);
    case RegValue::Kind::Str: return "\"" + value.str + "\"";
    // Only the length shows, so different data of equal length reads the same.
    case RegValue::Kind::Bin: return std::to_string(value.bin.size()) + " bytes";
    case RegValue::Kind::Missing: return "not set";
    }
    return "not set";
}
