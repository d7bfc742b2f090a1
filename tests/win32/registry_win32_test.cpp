/*
 * Compares the program's registry functions with what Windows itself stores and reports. The
 * fixture makes one key per test and reaches it in two ways: path_ goes to the program's
 * functions, and key_ to direct Windows calls that prepare or inspect the same values. One test
 * runs the shared cases, and the others look at the keys a delete creates and at the exact bytes
 * of written values.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "reg/registry.h"
#include "shared/registry_cases.h"

namespace {

// Each test works below its own key in HKCU and removes it afterwards.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::string("Software\\ZintraBoostTests\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Widening char by char is right for ASCII only, which holds for the fixed prefix and the
        // test names used here.
        wpath_ = std::wstring(path_.begin(), path_.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wpath_.c_str());
        // Follows the delete above, so the key starts empty even when an earlier run stopped
        // before its TearDown. The handle stays open for the whole test.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, wpath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                                    nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        ::RegCloseKey(key_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wpath_.c_str());
    }
    std::string path_;
    std::wstring wpath_;
    HKEY key_ = nullptr;
};

}  // namespace

TEST_F(Registry, BehavesAsTheSimulatedRegistry) {
    registry_cases::run_all(path_, registry_cases::RawAccess{
        [&](const std::string& name, std::uint32_t type, const std::vector<std::uint8_t>& bytes) {
            const std::wstring wname(name.begin(), name.end());
            // A failed ASSERT here leaves the lambda, not the test, so the shared cases carry on
            // after it.
            ASSERT_EQ(::RegSetValueExW(key_, wname.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
                      ERROR_SUCCESS);
        },
        [&](const std::string& name) {
            const std::wstring wname(name.begin(), name.end());
            // Stays 0, which is also REG_NONE, when the value does not exist, as the result of the
            // query is not looked at.
            DWORD type = 0;
            ::RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, nullptr);
            return static_cast<std::uint32_t>(type);
        }});
}

TEST_F(Registry, DeleteUnderAMissingPathLeavesTheKeysCreated) {
    const std::string path = "SOFTWARE\\ZintraBoostTests\\Missing\\Deeper";
    // Writing Missing deletes the value. It reports success though there was nothing to delete,
    // and the keys on the way to it now exist, which the direct open below confirms.
    ASSERT_TRUE(write_value(RegRoot::HKLM, path, "gone", RegValue::Missing()).ok());
    HKEY created = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZintraBoostTests\\Missing\\Deeper", 0,
                              KEY_READ | KEY_WOW64_64KEY, &created),
              ERROR_SUCCESS);
    ::RegCloseKey(created);
    EXPECT_TRUE(list_values(RegRoot::HKLM, path).empty());
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZintraBoostTests");
}

// Windows keeps a REG_SZ with its terminating NUL: a value written by the program reads back, with
// Windows' own call, as 2 x (UTF-16 units + 1) bytes ending in a zero unit. DWORDs take 4 bytes
// and binary data its own length.
TEST_F(Registry, WrittenValuesHaveTheSizesWindowsExpects) {
    // "On" has 2 units and takes 2 x (2 + 1) = 6 bytes. The game pad, U+1F3AE, is the pair D83C
    // DFAE, stored low byte first as 3C D8 AE DF, and with its zero unit also takes 6.
    const struct {
        const char* name;
        RegValue value;
        DWORD type;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"text", RegValue::Str("On"), REG_SZ, {'O', 0, 'n', 0, 0, 0}},
        {"accented", RegValue::Str("Caf\xC3\xA9"), REG_SZ, {'C', 0, 'a', 0, 'f', 0, 0xE9, 0, 0, 0}},
        {"surrogates", RegValue::Str("\xF0\x9F\x8E\xAE"), REG_SZ, {0x3C, 0xD8, 0xAE, 0xDF, 0, 0}},
        {"empty", RegValue::Str(""), REG_SZ, {0, 0}},
        {"dword", RegValue::Dword(0x01020304), REG_DWORD, {4, 3, 2, 1}},
        {"binary", RegValue::Bin({9, 0, 7}), REG_BINARY, {9, 0, 7}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_value(RegRoot::HKCU, path_, c.name, c.value).ok()) << c.name;
        const std::wstring name(c.name, c.name + std::strlen(c.name));
        DWORD type = 0, size = 0;
        // With no buffer the call reports only type and size; the second call then fills a buffer
        // of just that size.
        ASSERT_EQ(::RegQueryValueExW(key_, name.c_str(), nullptr, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        std::vector<BYTE> bytes(size);
        ASSERT_EQ(::RegQueryValueExW(key_, name.c_str(), nullptr, &type, bytes.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(read_value(RegRoot::HKCU, path_, c.name), c.value) << c.name;
    }
}
