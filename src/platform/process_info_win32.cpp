#include "platform/process_info.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

std::optional<std::filesystem::path> executable_path() {
    // The path may be longer than MAX_PATH: grow the buffer until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (int i = 0; i < 8; i++) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::nullopt;
}

bool is_user_admin() {
    return ::IsUserAnAdmin() != FALSE;
}
