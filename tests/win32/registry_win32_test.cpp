#include <gtest/gtest.h>

#include <windows.h>

#include "reg/registry.h"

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
    void set_raw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(::RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    DWORD type_of(const wchar_t* name) {
        DWORD type = 0;
        ::RegQueryValueExW(key_, name, nullptr, &type, nullptr, nullptr);
        return type;
    }

    std::string path_;
    std::wstring wpath_;
    HKEY key_ = nullptr;
};

}  // namespace

TEST_F(Registry, RawValuesReadAsTheModelSays) {
    const wchar_t expand[] = L"%SystemRoot%\\Temp";
    set_raw(L"expand", REG_EXPAND_SZ, expand, sizeof(expand));
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    set_raw(L"unterminated", REG_SZ, unterminated, sizeof(unterminated));
    const wchar_t embedded[] = L"one\0two";
    set_raw(L"embedded", REG_SZ, embedded, sizeof(embedded));
    const BYTE odd[] = {'h', 0, 'i', 0, 'x'};
    set_raw(L"odd", REG_SZ, odd, sizeof(odd));
    set_raw(L"empty", REG_SZ, L"", sizeof(wchar_t));
    const BYTE two[] = {7, 0};
    set_raw(L"short", REG_DWORD, two, sizeof(two));
    const unsigned long long qword = 0x0102030405060708ull;
    set_raw(L"qword", REG_QWORD, &qword, sizeof(qword));
    const DWORD dword = 0xdeadbeef;
    set_raw(L"dword", REG_DWORD, &dword, sizeof(dword));

    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "expand"), RegValue::Str("%SystemRoot%\\Temp"));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "unterminated"), RegValue::Str("abc"));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "embedded"), RegValue::Str("one"));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "odd"), RegValue::Str("hi"));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "empty"), RegValue::Str(""));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "short"), RegValue::Bin({7, 0}));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "qword"), RegValue::Bin({8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "dword"), RegValue::Dword(0xdeadbeef));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "absent"), RegValue::Missing());
    EXPECT_EQ(read_value(RegRoot::HKCU, path_ + "\\NoSuchKey", "x"), RegValue::Missing());
}

TEST_F(Registry, WritingBackChangesOnlyTheTypesTheModelNames) {
    const wchar_t expand[] = L"%TEMP%";
    set_raw(L"expand", REG_EXPAND_SZ, expand, sizeof(expand));
    const unsigned long long qword = 42;
    set_raw(L"qword", REG_QWORD, &qword, sizeof(qword));

    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "expand", read_value(RegRoot::HKCU, path_, "expand")).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "qword", read_value(RegRoot::HKCU, path_, "qword")).ok());
    EXPECT_EQ(type_of(L"expand"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "expand"), RegValue::Str("%TEMP%"));
    EXPECT_EQ(type_of(L"qword"), static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "qword"), RegValue::Bin({42, 0, 0, 0, 0, 0, 0, 0}));

    const std::string text = "Caf\xC3\xA9 \xF0\x9F\x8E\xAE";
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "text", RegValue::Str(text)).ok());
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "text"), RegValue::Str(text));
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "bin", RegValue::Bin({})).ok());
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, "bin"), RegValue::Bin({}));
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "", RegValue::Dword(3)).ok());  // the default value
    EXPECT_EQ(read_value(RegRoot::HKCU, path_, ""), RegValue::Dword(3));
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

TEST_F(Registry, ListsValuesInEnumerationOrder) {
    EXPECT_TRUE(list_values(RegRoot::HKCU, path_).empty());
    EXPECT_TRUE(list_values(RegRoot::HKCU, path_ + "\\Nothing").empty());
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "first", RegValue::Dword(1)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "second", RegValue::Str("2")).ok());
    const auto values = list_values(RegRoot::HKCU, path_);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], std::make_pair(std::string("first"), RegValue::Dword(1)));
    EXPECT_EQ(values[1], std::make_pair(std::string("second"), RegValue::Str("2")));
    ASSERT_TRUE(write_value(RegRoot::HKCU, path_, "first", RegValue::Missing()).ok());
    EXPECT_EQ(list_values(RegRoot::HKCU, path_).size(), 1u);
}
