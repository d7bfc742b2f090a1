#pragma once
// What ZintraBoost.com does, cut from its entry (console_main_win32.cpp) so that the Windows
// tests call it: cmd and PowerShell do not wait for a GUI program and never see its exit code, so
// the twin starts ZintraBoost.exe with the same arguments and the console's own handles, waits
// for it and ends with its exit code.
#include <filesystem>
#include <string>
#include <vector>

// What the twin does with its arguments (its own path first).
enum class TwinStep {
    PrintHelp,    // "--help" alone: printed by the twin itself, which needs no rights
    NotElevated,  // anything else from a console without administrator rights: Windows would
                  // refuse to start the program, so the twin says why and ends with 740
    StartWindow,  // no arguments: the window, which the console does not wait for
    RunAndWait,   // an action: the console waits for the program and ends with its exit code
};
TwinStep twin_step(const std::vector<std::string>& args, bool elevated);

// The exit code and the line on standard error when the program could not be started
// (CreateProcess's error code).
struct TwinStartFailure {
    int exit_code = 0;
    std::string line;
};
TwinStartFailure twin_start_failure(const std::filesystem::path& program, unsigned long error);

// The twin's whole run: starts `program` (ZintraBoost.exe beside the twin) with args[1..] and the
// standard handles of this process, and gives the exit code to end with. Help goes to standard
// output, refusals to standard error.
int run_console_twin(const std::vector<std::string>& args, const std::filesystem::path& program, bool elevated);
