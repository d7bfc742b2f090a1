/*
 * Reads environment variables and the local time from Windows and returns them as UTF-8 text and
 * plain numbers.
 */
#include "platform/environment.h"

#include <windows.h>

#include "platform/wide_text.h"

std::optional<std::string> environment_variable(const std::string& name) {
    const std::wstring wide_name = to_wide(name);
    std::wstring buffer(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD n = ::GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        // Zero means either a missing variable or an empty one; the error code, cleared before
        // each call, tells them apart.
        if (n == 0)
            return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
        // On success n leaves out the NUL, so it is below the buffer size.
        if (n < buffer.size()) {
            buffer.resize(n);
            return from_wide(buffer);
        }
        buffer.resize(n);  // n counts the terminating NUL when the buffer was too small
    }
}

LocalTime local_time() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
