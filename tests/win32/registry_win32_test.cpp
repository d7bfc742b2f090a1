#include <gtest/gtest.h>

#include <windows.h>

#include "reg/registry.h"
#include "shared/registry_cases.h"

namespace {

// Each test works below its own key in HKCU and removes it afterwards.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::string("Software\\ZintraBoostTests\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        wpath_ = std::wstring(path_.begin(), path_.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, wpath_.c_str());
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
            ASSERT_EQ(::RegSetValueExW(key_, wname.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
                      ERROR_SUCCESS);
        },
        [&](const std::string& name) {
            const std::wstring wname(name.begin(), name.end());
            DWORD type = 0;
            ::RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, nullptr);
            return static_cast<std::uint32_t>(type);
        }});
}

TEST_F(Registry, DeleteUnderAMissingPathLeavesTheKeysCreated) {
    const std::string path = "SOFTWARE\\ZintraBoostTests\\Missing\\Deeper";
    ASSERT_TRUE(write_value(RegRoot::HKLM, path, "gone", RegValue::Missing()).ok());
    HKEY created = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZintraBoostTests\\Missing\\Deeper", 0,
                              KEY_READ | KEY_WOW64_64KEY, &created),
              ERROR_SUCCESS);
    ::RegCloseKey(created);
    EXPECT_TRUE(list_values(RegRoot::HKLM, path).empty());
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZintraBoostTests");
}
