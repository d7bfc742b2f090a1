#pragma once
// One list of registry behaviours, run against the simulated registry natively and against
// Windows' own registry under Wine, so that the simulation answers as Windows does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reg/registry.h"

namespace registry_cases {

// Little-endian UTF-16 bytes of an ASCII text, optionally with the terminating NUL.
inline std::vector<std::uint8_t> wide(const std::string& ascii, bool terminated) {
    std::vector<std::uint8_t> bytes;
    for (char c : ascii) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    if (terminated)
        bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

struct RawCase {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
    RegValue read;                   // what read_value gives
    std::uint32_t type_after_write;  // the type once the read value is written back
};

inline std::vector<RawCase> raw_cases() {
    const std::uint32_t SZ = 1, EXPAND_SZ = 2, BINARY = 3, DWORD = 4, QWORD = 11;
    std::vector<std::uint8_t> embedded = wide("one", true);
    for (std::uint8_t b : wide("two", true))
        embedded.push_back(b);
    std::vector<std::uint8_t> odd = wide("hi", false);
    odd.push_back('x');
    return {
        {"expand", EXPAND_SZ, wide("%SystemRoot%\\Temp", true), RegValue::Str("%SystemRoot%\\Temp"), SZ},
        {"unterminated", SZ, wide("abc", false), RegValue::Str("abc"), SZ},
        {"embedded", SZ, embedded, RegValue::Str("one"), SZ},
        {"odd", SZ, odd, RegValue::Str("hi"), SZ},
        {"empty", SZ, wide("", true), RegValue::Str(""), SZ},
        {"short dword", DWORD, {7, 0}, RegValue::Bin({7, 0}), BINARY},
        {"qword", QWORD, {8, 7, 6, 5, 4, 3, 2, 1}, RegValue::Bin({8, 7, 6, 5, 4, 3, 2, 1}), BINARY},
        {"dword", DWORD, {0xef, 0xbe, 0xad, 0xde}, RegValue::Dword(0xdeadbeef), DWORD},
        {"lone surrogate", SZ, {0x00, 0xD8, 0x41, 0x00}, RegValue::Str("\xEF\xBF\xBD" "A"), SZ},
    };
}

// How a test reaches below the model: raw writes and the stored type of a value.
struct RawAccess {
    std::function<void(const std::string& name, std::uint32_t type, const std::vector<std::uint8_t>& bytes)> set;
    std::function<std::uint32_t(const std::string& name)> type_of;
};

// Runs every behaviour below the key `path` of HKCU, which must exist and be empty.
inline void run_all(const std::string& path, const RawAccess& raw) {
    for (const RawCase& c : raw_cases()) {
        raw.set(c.name, c.type, c.bytes);
        const RegValue read = read_value(RegRoot::HKCU, path, c.name);
        EXPECT_EQ(read, c.read) << c.name;
        ASSERT_TRUE(write_value(RegRoot::HKCU, path, c.name, read).ok()) << c.name;
        EXPECT_EQ(raw.type_of(c.name), c.type_after_write) << c.name;
        EXPECT_EQ(read_value(RegRoot::HKCU, path, c.name), c.read) << c.name << " after writing it back";
    }
    EXPECT_EQ(read_value(RegRoot::HKCU, path, "absent"), RegValue::Missing());
    EXPECT_EQ(read_value(RegRoot::HKCU, path + "\\NoSuchKey", "x"), RegValue::Missing());

    // Text beyond ASCII, empty binary data and the key's default value survive a round trip.
    const std::string text = "Caf\xC3\xA9 \xF0\x9F\x8E\xAE";
    const std::pair<const char*, RegValue> written[] = {
        {"text", RegValue::Str(text)}, {"bin", RegValue::Bin({})}, {"", RegValue::Dword(3)}};
    for (const auto& [name, value] : written) {
        ASSERT_TRUE(write_value(RegRoot::HKCU, path, name, value).ok()) << name;
        EXPECT_EQ(read_value(RegRoot::HKCU, path, name), value) << name;
    }

    // Writes create the keys on the way; a delete of nothing succeeds; names ignore letter case.
    const std::string deep = path + "\\Deep\\Deeper";
    ASSERT_TRUE(write_value(RegRoot::HKCU, deep, "gone", RegValue::Missing()).ok());
    EXPECT_TRUE(list_values(RegRoot::HKCU, deep).empty());
    ASSERT_TRUE(write_value(RegRoot::HKCU, deep, "first", RegValue::Dword(1)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, deep, "second", RegValue::Str("2")).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, deep, "FIRST", RegValue::Dword(5)).ok());
    const auto values = list_values(RegRoot::HKCU, deep);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].second, RegValue::Dword(5));  // enumeration order is the order of creation
    EXPECT_EQ(values[1], std::make_pair(std::string("second"), RegValue::Str("2")));
    ASSERT_TRUE(write_value(RegRoot::HKCU, deep, "first", RegValue::Missing()).ok());
    EXPECT_EQ(read_value(RegRoot::HKCU, deep, "first"), RegValue::Missing());
    EXPECT_EQ(list_values(RegRoot::HKCU, deep).size(), 1u);
    EXPECT_TRUE(list_values(RegRoot::HKCU, path + "\\Nothing").empty());
}

}  // namespace registry_cases
