#pragma once
// A run of the program without a window: one action of the command line, carried out by the same
// app core, engine queue and backup rules as the window's buttons.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cli/arguments.h"

// Prints one line to the console the program was started from (or nowhere).
using CliPrint = std::function<void(const std::string& line)>;

// Carries out the request and gives the exit code (cli/exit_codes.h). Writes the report file when
// asked, also when the run stops early. The caller holds the single-instance rule.
int run_command_line(const CliRequest& request, const CliPrint& print);

// Asks for the single-instance rule for this run, waiting up to `wait` while another Zintra Boost
// (the window or a run) holds it: true when it still holds it. The answer's lock is kept by the
// caller until the process ends.
using InstanceCheck = std::function<bool(std::chrono::seconds wait)>;

// The whole run without a window, from the arguments (program path first) to the exit code: prints
// to the console (entry/console_output.h); a bad argument or another running instance changes nothing.
int command_line_main(const std::vector<std::string>& args, const InstanceCheck& another_instance_running);

// The lines of a refused start: another Zintra Boost (the window or a run) is open.
inline constexpr const char* ALREADY_RUNNING_TEXT =
    "Zintra Boost is already running. Close its window, or wait until its command-line run ends, then try again. "
    "Nothing was changed.";
inline constexpr const char* NOT_ELEVATED_TEXT =
    "Zintra Boost changes Windows settings and needs an elevated console: open Command Prompt or PowerShell with "
    "\"Run as administrator\" and run this again. Nothing was changed.";
