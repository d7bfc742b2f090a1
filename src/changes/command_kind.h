#pragma once
// The kinds of command of the change queue. A new kind goes at the end, with its row in the table
// (command_table.cpp) and its payload (command.h).

// Each command is named after the switch or button that asks for it.
enum class CommandKind {
    FirstScan,         // at start: the backup, every tweak and the first-scan record (`load_tweak_engine`)
    Switch,            // one tweak on or off
    ApplyRecommended,  // "Apply all recommended" and "Optimize the rest"
    RevertAll,         // "Revert everything"
    SwitchOnAgain,     // "Switch them on again": the tweaks changed back since the program switched them on
    ScanAgain,         // the Overview's "Scan again": every tweak and the anti-cheat checks
    UseFolder,         // "Use this": the game folder changed, every tweak is detected again
    SearchAgain,       // "Search again": the game is searched for, then every tweak detected again
    CheckAgain,        // "Check again": the anti-cheat checks alone
    RestorePoint,      // "Create restore point": Windows' own, before the changes queued after it
    StartupSwitch,     // a Startup apps switch: one item's approval flag
    ApplyListed,       // a settings file: tweaks put back, switched on as "Apply all recommended" does, startup items off
    PreviewListed,     // an opened settings file: what switching its tweaks on would change, nothing changed
};

// The last kind: the table checks that it has a row for each kind up to this one.
inline constexpr CommandKind LAST_COMMAND_KIND = CommandKind::PreviewListed;
