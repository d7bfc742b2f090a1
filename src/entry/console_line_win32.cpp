/*
 * Chooses the encoding anew for each line by asking what kind of handle it has, and drops the line
 * when the handle is unusable.
 */
#include "entry/console_line.h"

#include <windows.h>

#include "platform/wide_text.h"

bool usable_console_handle(void* handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

void write_console_line(void* handle, const std::string& text) {
    if (!usable_console_handle(handle))
        return;
    DWORD written = 0;
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is not a console, which sends files and pipes to the
    // byte path below.
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = to_wide(text + "\r\n");
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string bytes = text + "\r\n";
    ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
