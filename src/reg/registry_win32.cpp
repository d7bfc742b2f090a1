/*
 * Carries out the registry operations through the Win32 API, with KEY_WOW64_64KEY on every open so
 * that a 32-bit build sees the same keys. Each call opens the key anew from root and path and
 * keeps no state between calls. read_value asks for the size, fetches the data and leaves decoding
 * to value_from_raw; list_values takes names from the enumeration and gets each value through
 * read_value.
 */
#include "reg/registry.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

HKEY predefined(RegRoot root) {
    switch (root) {
    case RegRoot::HKCU: return HKEY_CURRENT_USER;
    case RegRoot::HKLM: return HKEY_LOCAL_MACHINE;
    case RegRoot::HKU: return HKEY_USERS;
    }
    return HKEY_CURRENT_USER;
}

bool open_for_read(RegRoot root, const std::string& path, UniqueRegKey& key) {
    return ::RegOpenKeyExW(predefined(root), to_wide(path).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.receive()) ==
           ERROR_SUCCESS;
}

}  // namespace

RegValue read_value(RegRoot root, const std::string& path, const std::string& name) {
    UniqueRegKey key;
    if (!open_for_read(root, path, key))
        return RegValue::Missing();
    const std::wstring wide_name = to_wide(name);
    DWORD type = 0, size = 0;
    // With no buffer given, the call only reports the size in bytes, which sizes the buffer for
    // the second call.
    if (::RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return RegValue::Missing();
    // Two spare zero bytes: a string stored without its terminator still ends in a NUL.
    std::vector<BYTE> buffer(static_cast<size_t>(size) + 2, 0);
    // Goes in as the buffer's capacity and comes back as the stored length, so n leaves out the
    // spare bytes.
    DWORD got = static_cast<DWORD>(buffer.size());
    if (::RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, buffer.data(), &got) != ERROR_SUCCESS)
        return RegValue::Missing();  // also when the value grew between the two calls
    const size_t n = got < buffer.size() ? got : buffer.size();
    return value_from_raw(type, buffer.data(), n);
}

Status write_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value) {
    UniqueRegKey key;
    const bool opened = ::RegCreateKeyExW(predefined(root), to_wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE | KEY_WOW64_64KEY, nullptr, key.receive(),
                                          nullptr) == ERROR_SUCCESS;
    const std::wstring wide_name = to_wide(name);

    if (value.kind == RegValue::Kind::Missing) {
        if (!opened)
            return Status::success();  // nothing there to delete
        const LSTATUS code = ::RegDeleteValueW(key.get(), wide_name.c_str());
        // A value that is already absent counts as deleted, so deleting twice succeeds both times.
        if (code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND)
            return Status::success();
        return Status::failure(reg_delete_error(path, name, static_cast<unsigned long>(code)));
    }
    if (!opened)
        return Status::failure(reg_open_error(path));

    LSTATUS code = ERROR_SUCCESS;
    switch (value.kind) {
    case RegValue::Kind::Dword: {
        // Lowest byte first, the order value_from_raw reads back: 513 is stored as 01 02 00 00.
        const BYTE bytes[4] = {static_cast<BYTE>(value.dword), static_cast<BYTE>(value.dword >> 8),
                               static_cast<BYTE>(value.dword >> 16), static_cast<BYTE>(value.dword >> 24)};
        code = ::RegSetValueExW(key.get(), wide_name.c_str(), 0, REG_DWORD, bytes, 4);
        break;
    }
    case RegValue::Kind::Str: {
        const std::wstring text = to_wide(value.str);
        // The length is in bytes and includes the terminator: the text "0" is written as (1 + 1) *
        // 2 = 4 bytes.
        code = ::RegSetValueExW(key.get(), wide_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        break;
    }
    case RegValue::Kind::Bin:
        code = ::RegSetValueExW(key.get(), wide_name.c_str(), 0, REG_BINARY, value.bin.data(),
                                static_cast<DWORD>(value.bin.size()));
        break;
    case RegValue::Kind::Missing:
        break;
    }
    if (code != ERROR_SUCCESS)
        return Status::failure(reg_write_error(path, name, static_cast<unsigned long>(code)));
    return Status::success();
}

std::vector<std::pair<std::string, RegValue>> list_values(RegRoot root, const std::string& path) {
    std::vector<std::pair<std::string, RegValue>> values;
    UniqueRegKey key;
    if (!open_for_read(root, path, key))
        return values;
    for (DWORD index = 0;; index++) {
        // Value names have at most 16383 characters, so with the terminator the longest one fits.
        std::wstring name(16384, L'\0');
        // Reset in every round, because the call overwrites it with the length of the name found,
        // without the terminator. Carried over, a short name would leave too little room for a
        // longer one after it.
        DWORD length = static_cast<DWORD>(name.size());
        if (::RegEnumValueW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        name.resize(length);
        const std::string utf8_name = from_wide(name);
        values.emplace_back(utf8_name, read_value(root, path, utf8_name));
    }
    return values;
}
