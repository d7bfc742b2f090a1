/*
 * Asks Windows for the command line, the executable's path, the rights and the account of the
 * running process, and turns text answers into UTF-8 or a path. The functions share no state and
 * can run in any order. A failed call shows as an empty list, nothing or false.
 */
#include "platform/process_info.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

std::vector<std::string> command_line_args() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!argv)
        return args;
    const UniqueLocalMemory owned(argv);  // the whole list is one LocalAlloc block
    for (int i = 0; i < count; i++)
        args.push_back(from_wide(argv[i]));
    return args;
}

std::optional<std::filesystem::path> executable_path() {
    // The path may be longer than MAX_PATH: grow the buffer until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    // Sizes run from MAX_PATH (260) to 260 * 2^7 = 33280 characters, past Windows' limit of 32767
    // for a path.
    for (int i = 0; i < 8; i++) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::nullopt;
        // A cut-off path returns n equal to the buffer size, so only a smaller n means the whole
        // path arrived.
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

std::optional<std::string> process_user_sid() {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw))
        return std::nullopt;
    const UniqueHandle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);  // asks for the size only
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return std::nullopt;
    // User.Sid points into `buffer`, which must therefore outlive the conversion below.
    const TOKEN_USER* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(user->User.Sid, &text))
        return std::nullopt;
    const UniqueLocalMemory owned(text);
    return from_wide(text);
}
