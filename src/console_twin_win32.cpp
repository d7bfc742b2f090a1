#include "console_twin.h"

#include <windows.h>

#include "cli/arguments.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "entry/console_line.h"
#include "platform/command_line.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

constexpr DWORD ELEVATION_REQUIRED = 740;  // ERROR_ELEVATION_REQUIRED, which not every SDK's winerror.h has

void print_error(const std::string& text) {
    write_console_line(::GetStdHandle(STD_ERROR_HANDLE), text);
}

// Starts the program; with `wait`, returns its exit code once it ended.
int run_program(const std::filesystem::path& program, const std::vector<std::string>& args, bool wait) {
    const std::wstring exe = program.wstring();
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
        const TwinStartFailure failure = twin_start_failure(program, ::GetLastError());
        print_error(failure.line);
        return failure.exit_code;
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

TwinStep twin_step(const std::vector<std::string>& args, bool elevated) {
    if (args.size() == 2 && args[1] == "--help")
        return TwinStep::PrintHelp;
    if (!elevated)
        return TwinStep::NotElevated;
    return args.size() > 1 ? TwinStep::RunAndWait : TwinStep::StartWindow;
}

TwinStartFailure twin_start_failure(const std::filesystem::path& program, unsigned long error) {
    if (error == ELEVATION_REQUIRED)
        return {EXIT_NOT_ELEVATED, NOT_ELEVATED_TEXT};
    return {EXIT_CHANGE_FAILED,
            "Could not start " + from_wide(program.wstring()) + " (error " + std::to_string(error) + ")."};
}

int run_console_twin(const std::vector<std::string>& args, const std::filesystem::path& program, bool elevated) {
    switch (twin_step(args, elevated)) {
    case TwinStep::PrintHelp:
        write_console_line(::GetStdHandle(STD_OUTPUT_HANDLE), help_text());
        return EXIT_DONE;
    case TwinStep::NotElevated:
        print_error(NOT_ELEVATED_TEXT);
        return EXIT_NOT_ELEVATED;
    case TwinStep::StartWindow:
        return run_program(program, args, false);
    case TwinStep::RunAndWait:
        return run_program(program, args, true);
    }
    return EXIT_CHANGE_FAILED;
}
