// Process entry: DPI awareness, single instance, leftover cleanup, then the window.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app_info.h"
#include "entry/single_instance.h"
#include "entry/program_start.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "core/job.h"
#include "ui/main_window.h"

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

void write_stderr(const std::string& text) {
    HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    enable_per_monitor_dpi();
    const std::vector<std::string> args = command_line_args();
    const bool after_update = has_after_update(args);

    InstanceResult instance = take_instance_mutex(INSTANCE_MUTEX_NAME, mutex_retry_budget(after_update));
    if (!instance.first) {
        activate_window_titled(WINDOW_TITLE);
        return 0;
    }

    start_detached(cleanup_old_exe);

    if (std::optional<std::string> error = run_main_window(args)) {
        write_stderr("Error: " + *error + "\n");
        return 1;
    }
    return 0;
}
