#pragma once
// The program's command line: with an action, the program runs without a window, does that one
// thing, writes what it did to the console it was started from (and to a report file when asked),
// and ends with an exit code that deployment tools understand.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

enum class CliAction {
    Apply,             // --apply FILE: switch on the settings file's tweaks
    ApplyRecommended,  // --apply-recommended: what "Apply all recommended" does
    Check,             // --check FILE: whether this PC matches the settings file; changes nothing
    RevertAll,         // --revert-all: what "Revert everything" does
    Save,              // --save FILE: write a settings file of the tweaks that are on now
    RestorePoint,      // --restore-point alone: only make a restore point
    Help,              // --help
};

struct CliRequest {
    CliAction action = CliAction::Help;
    std::string file;                   // Apply, Check, Save
    std::optional<std::string> report;  // --report FILE
    bool restore_point = false;         // --restore-point: made before anything changes
    std::chrono::seconds wait{0};       // --wait SECONDS: how long to wait for another run or the window
};

// Whether the arguments ask for a run without a window: any argument after the program's path
// besides the updater's own "--after-update".
bool wants_command_line(const std::vector<std::string>& args);

// The request, or a one-line reason the arguments make no sense (then nothing may change).
// `args` holds the program's path first.
Result<CliRequest> parse_arguments(const std::vector<std::string>& args);

// Whether the report goes as plain text (a file named *.txt, for a person or a support question)
// instead of JSON.
bool wants_text_report(const CliRequest& request);

// The "apply", "check", ... of the report and the console.
const char* action_name(CliAction action);

// The most --wait accepts: an hour, longer than any run takes.
inline constexpr std::chrono::seconds MAX_WAIT{3600};

// What --help prints.
std::string help_text();
