/*
 * Gets folder listings and the clock straight from Win32, turning UTF-8 paths to wide text on the
 * way in and names back on the way out.
 */
#include "startup/startup_system.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

bool is_dot_entry(const wchar_t* name) {
    return (name[0] == L'.' && name[1] == L'\0') || (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

}  // namespace

std::vector<std::string> folder_entry_names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = to_wide(folder + "\\*");
    UniqueFind find(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
    if (find.get() == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileExW has already filled `data` with the first entry, so it must be used before
    // FindNextFileW overwrites it.
    do {
        if (!is_dot_entry(data.cFileName))
            names.push_back(from_wide(data.cFileName));
    } while (::FindNextFileW(find.get(), &data));
    return names;
}

std::uint64_t system_time_as_filetime() {
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    return (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}
