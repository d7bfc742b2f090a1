#include "changes/command_table.h"

#include <iterator>

namespace {

using K = CommandKind;
using W = WaitsBehind;

// The rows, in CommandKind's order. The switches and bulk actions show their own progress in place
// of a working text; "Working..." stands for it where a button asks for their kind.
constexpr CommandRow COMMANDS[] = {
    // kind, status name, history name, working text, bulk verb, changes Windows, is bulk, waits behind
    {K::FirstScan, "", "", CHECKING_SETTINGS, "", false, false, W::AnyCommand},
    {K::Switch, "Switch: ", "Switch", "Working...", "", true, false, W::RestorePoint},
    {K::ApplyRecommended, "Apply all recommended: ", "Apply all recommended", "Working...", "Applying ", true, true,
     W::RestorePoint},
    {K::RevertAll, "Revert everything: ", "Revert everything", "Working...", "Reverting ", true, true, W::RestorePoint},
    {K::SwitchOnAgain, "Switch them on again: ", "Switch them on again", "Working...", "Switching on ", true, true,
     W::RestorePoint},
    {K::ScanAgain, "Scan again: ", "", "Scanning...", "", false, false, W::AnyCommand},
    {K::UseFolder, "Use this: ", "", "Saving folder...", "", false, false, W::AnyCommand},
    {K::SearchAgain, "Search again: ", "", "Searching...", "", false, false, W::AnyCommand},
    {K::CheckAgain, "Check again: ", "", "Checking...", "", false, false, W::AnyCommand},
    {K::RestorePoint, RESTORE_POINT_FAILED, "Restore point", "Creating restore point...", "", true, false,
     W::RestorePoint},
    {K::StartupSwitch, "Startup apps: ", "Startup apps", "Working...", "", true, false, W::AnyCommand},
    {K::ApplyListed, "Apply settings: ", "Settings file", "Working...", "Applying ", true, true, W::RestorePoint},
    {K::PreviewListed, "", "", "Working...", "", false, false, W::AnyCommand},
};

constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < std::size(COMMANDS); i++)
        if (static_cast<std::size_t>(COMMANDS[i].kind) != i)
            return false;
    return true;
}
// A kind added without its row, or rows out of CommandKind's order, do not compile.
static_assert(std::size(COMMANDS) == static_cast<std::size_t>(LAST_COMMAND_KIND) + 1, "one row per CommandKind");
static_assert(rows_in_order(), "the rows follow CommandKind's order");

}  // namespace

const CommandRow& command_row(CommandKind kind) {
    return COMMANDS[static_cast<std::size_t>(kind)];
}

std::size_t command_kind_count() {
    return std::size(COMMANDS);
}

bool is_bulk(CommandKind kind) {
    return static_cast<std::size_t>(kind) < std::size(COMMANDS) && command_row(kind).is_bulk;
}

bool waits_its_turn(CommandKind kind, CommandKind running) {
    return command_row(kind).waits_behind == WaitsBehind::AnyCommand || running == CommandKind::RestorePoint;
}
