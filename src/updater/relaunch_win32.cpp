#include "updater/relaunch.h"

#include <windows.h>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "platform/windows_error.h"

Status start_program_detached(const std::string& exe, const std::string& argument) {
    // The argument is one of the program's own flags: no quoting beyond the path is needed.
    std::wstring command_line = L"\"" + to_wide(exe) + L"\" " + to_wide(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(to_wide(exe).c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return Status::failure(windows_error_text(::GetLastError()));
    UniqueHandle thread(process.hThread);
    UniqueHandle child(process.hProcess);
    return Status::success();
}

void end_process_now(int code) {
    // At once: the window is not closed and no thread is waited for, so nothing can hold the exit.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));
}
