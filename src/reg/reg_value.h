#pragma once
// The one registry value model of the program: also what backup.json stores. Portable: how a raw
// value reads, and the error texts the registry operations give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class RegRoot { HKCU, HKLM, HKU };

// "HKCU", "HKLM" or "HKU".
const char* root_name(RegRoot root);

struct RegValue {
    enum class Kind { Dword, Str, Bin, Missing };

    Kind kind = Kind::Missing;
    std::uint32_t dword = 0;          // Dword
    std::string str;                  // Str (UTF-8)
    std::vector<std::uint8_t> bin;    // Bin

    static RegValue Dword(std::uint32_t value);
    static RegValue Str(std::string value);
    static RegValue Bin(std::vector<std::uint8_t> value);
    static RegValue Missing();

    // Same variant and same payload; different variants are never equal.
    bool operator==(const RegValue& other) const;
    bool operator!=(const RegValue& other) const { return !(*this == other); }
};

// Windows value types the model reads from.
inline constexpr std::uint32_t REG_TYPE_SZ = 1, REG_TYPE_EXPAND_SZ = 2, REG_TYPE_BINARY = 3, REG_TYPE_DWORD = 4;

// The model's reading of a value's raw data: string types up to the first NUL (odd last byte
// dropped, unpaired surrogates as U+FFFD), a DWORD of at least 4 bytes, anything else as bytes.
RegValue value_from_raw(std::uint32_t type, const std::uint8_t* data, std::size_t size);

// "1", ""0"", "8 bytes" or "not set": a value as the tooltips, the previews and the history show it.
std::string reg_value_text(const RegValue& value);

// The three write error texts.
std::string reg_open_error(const std::string& path);
std::string reg_write_error(const std::string& path, const std::string& name, unsigned long code);
std::string reg_delete_error(const std::string& path, const std::string& name, unsigned long code);
