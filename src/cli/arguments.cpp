/*
 * Turns the program's argument list into one checked request, or into a one-line reason for
 * refusing it. A single left-to-right pass matches each argument against the table of actions and
 * then against the options that go with them, while helpers that share the loop's index consume
 * the value after an option. Rules about combinations are tested only after the pass, so the order
 * of the options does not matter. Nothing here touches the system or keeps state between calls:
 * later questions, such as the report's format, are answered from the finished request.
 */
#include "cli/arguments.h"

#include "app_info.h"
#include "text/ascii.h"

namespace {

struct ActionOption {
    const char* option;
    CliAction action;
    bool takes_file;
};

// --restore-point has no row because it can also accompany another action; parse_arguments handles
// it as a flag and makes it the action only when it stands alone.
constexpr ActionOption ACTION_OPTIONS[] = {
    {"--apply", CliAction::Apply, true},
    {"--apply-recommended", CliAction::ApplyRecommended, false},
    {"--check", CliAction::Check, true},
    {"--revert-all", CliAction::RevertAll, false},
    {"--save", CliAction::Save, true},
    {"--help", CliAction::Help, false},
};

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid; null means the argument is no action and the caller tries the other options.
const ActionOption* action_option(const std::string& arg) {
    for (const ActionOption& option : ACTION_OPTIONS)
        if (arg == option.option)
            return &option;
    return nullptr;
}

// A file argument must be there and must not look like another option (a forgotten FILE).
Result<std::string> file_after(const std::vector<std::string>& args, size_t& i, const std::string& option) {
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].compare(0, 2, "--") == 0)
        return Result<std::string>::failure(option + " needs a file name after it.");
    // Moving the caller's index onto the file keeps the parse loop from reading the file name as
    // an argument of its own.
    return Result<std::string>::success(args[++i]);
}

// Only plain digits: no sign, no spaces, no fraction, and never more than MAX_WAIT.
Result<std::chrono::seconds> wait_after(const std::vector<std::string>& args, size_t& i) {
    const Result<std::chrono::seconds> bad = Result<std::chrono::seconds>::failure(
        "--wait needs a whole number of seconds from 0 to " + std::to_string(MAX_WAIT.count()) + " after it.");
    if (i + 1 >= args.size())
        return bad;
    const std::string& text = args[++i];
    // Five digits at most keep the sum below within 99999, which fits a 32-bit long. Leading zeros
    // count too: "00060" gives 60, but "000060" is refused.
    if (text.empty() || text.size() > 5)
        return bad;
    long seconds = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return bad;
        // For "3600" the value grows 3, 36, 360, 3600, which is exactly the limit and passes.
        seconds = seconds * 10 + (c - '0');
    }
    if (seconds > MAX_WAIT.count())
        return bad;
    return Result<std::chrono::seconds>::success(std::chrono::seconds(seconds));
}

// The actions that take the change lock to change or check settings, and so may wait for it.
bool may_wait(CliAction action) {
    // Actions are excluded by name, so a new one may wait unless it is added here.
    return action != CliAction::Save && action != CliAction::Help;
}

}  // namespace

bool wants_command_line(const std::vector<std::string>& args) {
    // Starts at 1 to pass over the program's path; an empty list or the path alone gives false.
    for (size_t i = 1; i < args.size(); i++)
        if (args[i] != AFTER_UPDATE_FLAG)
            return true;
    return false;
}

Result<CliRequest> parse_arguments(const std::vector<std::string>& args) {
    CliRequest request;
    // The request's own defaults cannot show what was given: its action starts as Help and its
    // wait as 0, which "--wait 0" also produces. Hence the two separate flags.
    bool have_action = false;
    bool have_wait = false;
    for (size_t i = 1; i < args.size(); i++) {
        const std::string& arg = args[i];
        if (arg == AFTER_UPDATE_FLAG)
            continue;
        if (const ActionOption* option = action_option(arg)) {
            // Repeating the same action is refused too, so "--check a --check b" never silently
            // drops a file.
            if (have_action)
                return Result<CliRequest>::failure("Give one action at a time: " + arg + " came after another.");
            have_action = true;
            request.action = option->action;
            if (option->takes_file) {
                Result<std::string> file = file_after(args, i, arg);
                if (!file.ok())
                    return Result<CliRequest>::failure(file.error());
                request.file = file.value();
            }
            continue;
        }
        if (arg == "--report") {
            if (request.report)
                return Result<CliRequest>::failure("--report is given twice.");
            Result<std::string> file = file_after(args, i, arg);
            if (!file.ok())
                return Result<CliRequest>::failure(file.error());
            request.report = file.value();
            continue;
        }
        if (arg == "--wait") {
            if (have_wait)
                return Result<CliRequest>::failure("--wait is given twice.");
            have_wait = true;
            Result<std::chrono::seconds> wait = wait_after(args, i);
            if (!wait.ok())
                return Result<CliRequest>::failure(wait.error());
            request.wait = wait.value();
            continue;
        }
        if (arg == "--restore-point") {
            if (request.restore_point)
                return Result<CliRequest>::failure("--restore-point is given twice.");
            request.restore_point = true;
            continue;
        }
        return Result<CliRequest>::failure("Unknown argument \"" + arg + "\". See ZintraBoost --help.");
    }
    if (!have_action) {
        if (!request.restore_point)
            return Result<CliRequest>::failure("No action given. See ZintraBoost --help.");
        // Set before the checks below, which judge the final action: "--restore-point --wait 60"
        // passes because RestorePoint may wait.
        request.action = CliAction::RestorePoint;
    }
    if (request.action == CliAction::Help && (request.report || request.restore_point || have_wait))
        return Result<CliRequest>::failure("--help takes no other option.");
    if (have_wait && !may_wait(request.action))
        return Result<CliRequest>::failure("--wait goes with an action that changes or checks settings.");
    if ((request.action == CliAction::Check || request.action == CliAction::Save) && request.restore_point)
        return Result<CliRequest>::failure("--restore-point goes with an action that changes settings.");
    return Result<CliRequest>::success(std::move(request));
}

bool wants_text_report(const CliRequest& request) {
    // Searching for separators as well as the dot keeps a folder's extension from counting:
    // "out.txt\run" stops at the backslash and is not text, while "out\run.TXT" is. Without a
    // report the position is npos, and the test below ends before it reads the missing name.
    const std::string::size_type dot = request.report ? request.report->find_last_of(".\\/") : std::string::npos;
    return dot != std::string::npos && ascii_equal_ignoring_case(request.report->substr(dot), ".txt");
}

// The names equal the options without their dashes; the run's history entry puts "--" before them
// to show the option used.
const char* action_name(CliAction action) {
    switch (action) {
    case CliAction::Apply: return "apply";
    case CliAction::ApplyRecommended: return "apply-recommended";
    case CliAction::Check: return "check";
    case CliAction::RevertAll: return "revert-all";
    case CliAction::Save: return "save";
    case CliAction::RestorePoint: return "restore-point";
    case CliAction::Help: return "help";
    }
    // Reached only by a value outside the enumeration, so the caller still gets a printable
    // string.
    return "unknown";
}

std::string help_text() {
    // The wait range and the exit codes are typed out here, so a change to MAX_WAIT or to a code
    // must be repeated in this text.
    return "Zintra Boost: Windows settings for THE FINALS, without the window.\n"
           "\n"
           "  ZintraBoost --apply FILE            switch on the tweaks of a settings file\n"
           "  ZintraBoost --apply-recommended     switch on every recommended tweak\n"
           "  ZintraBoost --check FILE            check whether this PC matches a settings file\n"
           "  ZintraBoost --revert-all            put back every setting Zintra Boost changed\n"
           "  ZintraBoost --save FILE             write a settings file of the tweaks that are on now\n"
           "  ZintraBoost --restore-point         make a Windows restore point first (alone, or with\n"
           "                                      --apply, --apply-recommended or --revert-all)\n"
           "  ZintraBoost --report FILE           also write a JSON report of the run (with any action);\n"
           "                                      a FILE named *.txt gets the whole PC as plain text\n"
           "  ZintraBoost --wait SECONDS          if another run or the window is open, wait up to\n"
           "                                      SECONDS (0-3600) for it to end (with --apply,\n"
           "                                      --apply-recommended, --check, --revert-all or\n"
           "                                      --restore-point)\n"
           "\n"
           "Run it from an elevated console (Run as administrator). Old values are kept in\n"
           "%APPDATA%\\ZintraBoost\\backup.json, as when you use the window.\n"
           "\n"
           "Exit codes: 0 done (or the PC matches), 3010 done and a restart is needed,\n"
           "1 a change failed, 2 bad argument or file (nothing changed), 1618 Zintra Boost is\n"
           "already running (nothing changed), 10 the PC does not match the file (--check),\n"
           "740 not elevated (nothing changed).\n";
}
