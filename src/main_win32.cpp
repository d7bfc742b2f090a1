// Process entry: with command-line actions, a run without a window; otherwise DPI awareness, single
// instance (entry/instance_locks.h), leftover cleanup, then the window.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app_info.h"
#include "cli/arguments.h"
#include "cli/cli_run.h"
#include "entry/instance_locks.h"
#include "entry/single_instance.h"
#include "entry/program_start.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "core/job.h"
#include "host/main_window.h"

namespace {

void enable_per_monitor_dpi() {
    // Looked up by name: the function is missing before Windows 10 1703. A failure is ignored
    // (the manifest asks for the same awareness).
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (!user32)
        return;
    auto set_context = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (set_context)
        set_context(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // per monitor, version 2
}

void write_stderr(const std::string& text) {
    HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int run_without_window(const std::vector<std::string>& args) {
    InstanceLocks locks;
    return command_line_main(args, [&locks](std::chrono::seconds wait) {
        locks = wait_for_instance_locks(wait);
        return !locks.first();
    });
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> args = command_line_args();
    if (wants_command_line(args))
        return run_without_window(args);

    enable_per_monitor_dpi();
    const bool after_update = has_after_update(args);
    InstanceLocks instance = take_instance_locks(mutex_retry_budget(after_update));
    if (!instance.first()) {
        // No window to bring forward: a command-line run holds the rule and changes settings now.
        if (!activate_window_titled(WINDOW_TITLE))
            ::MessageBoxW(nullptr, to_wide(COMMAND_LINE_RUN_BUSY).c_str(), to_wide(APP_NAME).c_str(),
                          MB_OK | MB_ICONINFORMATION);
        return 0;
    }

    start_detached(cleanup_old_exe);

    if (std::optional<std::string> error = run_main_window(args)) {
        write_stderr("Error: " + *error + "\n");
        return 1;
    }
    return 0;
}
