// ZintraBoost.com, the console twin of ZintraBoost.exe. cmd and PowerShell do not wait for a GUI
// program and never see its exit code; for the bare name "ZintraBoost" cmd picks the .com before
// the .exe. The twin starts the program beside it with the same arguments and the console's own
// handles, waits for it and ends with its exit code.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "platform/command_line.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

constexpr DWORD ELEVATION_REQUIRED = 740;  // ERROR_ELEVATION_REQUIRED, which not every SDK's winerror.h has

void print_line(const std::string& text, HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = to_wide(text + "\r\n");
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string bytes = text + "\r\n";
    ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void print_error(const std::string& text) {
    print_line(text, ::GetStdHandle(STD_ERROR_HANDLE));
}

// Starts the program; with `wait`, returns its exit code once it ended.
int run_program(const std::wstring& exe, const std::vector<std::string>& args, bool wait) {
    std::wstring command_line =
        to_wide(build_command_line(from_wide(exe), std::vector<std::string>(args.begin() + 1, args.end())));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &started)) {
        const DWORD error = ::GetLastError();
        if (error == ELEVATION_REQUIRED) {
            print_error(NOT_ELEVATED_TEXT);
            return EXIT_NOT_ELEVATED;
        }
        print_error("Could not start " + from_wide(exe) + " (error " + std::to_string(error) + ").");
        return EXIT_CHANGE_FAILED;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (!wait)
        return EXIT_DONE;
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD code = EXIT_CHANGE_FAILED;
    if (!::GetExitCodeProcess(process.get(), &code))
        code = EXIT_CHANGE_FAILED;
    return static_cast<int>(code);
}

}  // namespace

int wmain() {
    const std::vector<std::string> args = command_line_args();
    const std::optional<std::filesystem::path> self = executable_path();
    if (!self || args.empty()) {
        print_error("Cannot tell where Zintra Boost is.");
        return EXIT_CHANGE_FAILED;
    }
    // The help needs no rights: the twin prints it itself.
    if (args.size() == 2 && args[1] == "--help") {
        print_line(help_text(), ::GetStdHandle(STD_OUTPUT_HANDLE));
        return EXIT_DONE;
    }
    // The program itself asks Windows for administrator rights; from a console that has none,
    // Windows would refuse to start it, so say why first.
    if (!is_user_admin()) {
        print_error(NOT_ELEVATED_TEXT);
        return EXIT_NOT_ELEVATED;
    }
    std::filesystem::path exe = *self;
    exe.replace_extension(".exe");
    // Without arguments it is the window: the console need not wait for it.
    return run_program(exe.wstring(), args, args.size() > 1);
}
