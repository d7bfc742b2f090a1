/*
 * Checks how registry data turns into RegValue variants and how write_value reports its results.
 * The first tests need only values built in memory. The SimRegistry tests go through write_value
 * against the simulated PC, whose state is shared by the whole process, so the fixture resets it
 * on both sides of each test. Raw reads and writes through sim let a test store types that the
 * typed API is not asked to write here.
 */
#include <gtest/gtest.h>

#include "reg/registry.h"
#include "shared/registry_cases.h"
#include "sim/sim_pc.h"

namespace {

RegValue raw(std::uint32_t type, std::vector<std::uint8_t> bytes) {
    return value_from_raw(type, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> utf16(const std::string& text, bool terminated) {
    return sim::utf16_bytes(text, terminated);
}

}  // namespace

// Each row feeds bytes as the registry would hold them to value_from_raw. Text stops at the first
// NUL, and data that does not fit its type falls back to Bin with its bytes kept.
TEST(RegValueModel, RawDataReadsAsTheModelSays) {
    std::vector<std::uint8_t> embedded = utf16("before", true);
    const std::vector<std::uint8_t> after = utf16("after", true);
    embedded.insert(embedded.end(), after.begin(), after.end());
    std::vector<std::uint8_t> odd = utf16("ab", false);
    // A fifth byte after two UTF-16 units is half a character. The expected "ab" shows that it is
    // dropped.
    odd.push_back(0x41);

    struct Case {
        const char* what;
        RegValue got, expected;
    };
    // The surrogate row holds the unit 0xD800 and then "A", so U+FFFD replaces only the broken
    // unit. Its literal is split in two because a hex escape would otherwise take the "A" as
    // another digit.
    const Case cases[] = {
        {"REG_SZ", raw(REG_TYPE_SZ, utf16("Zintra", true)), RegValue::Str("Zintra")},
        {"REG_EXPAND_SZ unexpanded", raw(REG_TYPE_EXPAND_SZ, utf16("%SystemRoot%\\x", true)), RegValue::Str("%SystemRoot%\\x")},
        {"no terminator", raw(REG_TYPE_SZ, utf16("abc", false)), RegValue::Str("abc")},
        {"embedded NUL", raw(REG_TYPE_SZ, embedded), RegValue::Str("before")},
        {"odd length", raw(REG_TYPE_SZ, odd), RegValue::Str("ab")},
        {"empty string", raw(REG_TYPE_SZ, utf16("", true)), RegValue::Str("")},
        {"zero bytes", raw(REG_TYPE_SZ, {}), RegValue::Str("")},
        {"lone surrogate", raw(REG_TYPE_SZ, {0x00, 0xD8, 0x41, 0x00}), RegValue::Str("\xEF\xBF\xBD" "A")},
        {"DWORD", raw(REG_TYPE_DWORD, {0x78, 0x56, 0x34, 0x12}), RegValue::Dword(0x12345678)},
        {"DWORD of 2 bytes", raw(REG_TYPE_DWORD, {1, 2}), RegValue::Bin({1, 2})},
        {"QWORD", raw(11, {1, 2, 3, 4, 5, 6, 7, 8}), RegValue::Bin({1, 2, 3, 4, 5, 6, 7, 8})},
        {"MULTI_SZ", raw(7, {0x61, 0, 0, 0, 0, 0}), RegValue::Bin({0x61, 0, 0, 0, 0, 0})},
        {"NONE", raw(0, {}), RegValue::Bin({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(RegValueModel, RootsAreNamedAsBackupKeysStoreThem) {
    const std::pair<RegRoot, const char*> cases[] = {{RegRoot::HKCU, "HKCU"}, {RegRoot::HKLM, "HKLM"}, {RegRoot::HKU, "HKU"}};
    for (const auto& [root, name] : cases)
        EXPECT_STREQ(root_name(root), name);
}

TEST(RegValueModel, DifferentVariantsNeverCompareEqual) {
    EXPECT_NE(RegValue::Dword(0), RegValue::Missing());
    EXPECT_NE(RegValue::Str(""), RegValue::Bin({}));
    EXPECT_NE(RegValue::Str(""), RegValue::Missing());
    EXPECT_EQ(RegValue::Missing(), RegValue::Missing());
    EXPECT_NE(RegValue::Bin({1}), RegValue::Bin({1, 0}));
}

class SimRegistry : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

TEST_F(SimRegistry, BehavesAsWindowsDoes) {
    const std::string path = "Software\\ZintraBoostTests\\Table";
    ASSERT_TRUE(write_value(RegRoot::HKCU, path, "x", RegValue::Missing()).ok());  // the key exists, empty
    // The shared cases reach the registry through these two callbacks. A value that is absent
    // reports the type of a default RawValue.
    registry_cases::run_all(path, registry_cases::RawAccess{
        [&](const std::string& name, std::uint32_t type, const std::vector<std::uint8_t>& bytes) {
            sim::set_raw_value(RegRoot::HKCU, path, name, type, bytes);
        },
        [&](const std::string& name) { return sim::raw_value(RegRoot::HKCU, path, name).value_or(sim::RawValue{}).type; }});
}

TEST_F(SimRegistry, WriteErrorsUseTheThreeTexts) {
    sim::deny_key_writes(RegRoot::HKLM, "SYSTEM\\Locked");
    EXPECT_EQ(write_value(RegRoot::HKLM, "SYSTEM\\Locked", "v", RegValue::Dword(1)).error(),
              "could not open SYSTEM\\Locked (run as administrator?)");
    // The value was never stored, so deleting it succeeds even under a key that denies writes.
    EXPECT_TRUE(write_value(RegRoot::HKLM, "SYSTEM\\Locked", "v", RegValue::Missing()).ok());
    // Here the key opens and only the later set fails, so the text names key and value and carries
    // the error number.
    sim::fail_key_sets(RegRoot::HKLM, "SYSTEM\\Refuses", 5);
    EXPECT_EQ(write_value(RegRoot::HKLM, "SYSTEM\\Refuses", "v", RegValue::Str("x")).error(),
              "could not write SYSTEM\\Refuses\\v (error 5)");
    sim::fail_key_deletes(RegRoot::HKLM, "SYSTEM\\Stuck", 1018);
    EXPECT_EQ(write_value(RegRoot::HKLM, "SYSTEM\\Stuck", "v", RegValue::Missing()).error(),
              "could not delete SYSTEM\\Stuck\\v (error 1018)");
}
