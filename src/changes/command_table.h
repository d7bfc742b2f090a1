#pragma once
// The one table of commands: what each kind of command of the change queue is called, what its
// button says while it works, and how the queue treats it. A kind without its row does not compile
// (see command_table.cpp), and tests/unit/change_queue_test.cpp checks every row.
#include <cstddef>

#include "changes/command_kind.h"

// What a command asked for while another runs waits behind: any command (the detections, the
// checks, a startup switch, which touches no tweak), or only the restore point (a tweak change,
// which is made after it; while another change runs, the switches are disabled and it is refused).
enum class WaitsBehind { AnyCommand, RestorePoint };

struct CommandRow {
    CommandKind kind;
    const char* status_name;   // starts its status line when it cannot start ("Switch: "); "" for none
    const char* history_name;  // the action of its changes in the history ("Switch"); "" when it changes nothing
    const char* working;       // its button's label while it runs or waits ("Scanning...")
    const char* bulk_verb;     // a bulk action's steps: "Applying " 7 of 18: {title}; "" for the others
    bool changes_windows;      // it changes Windows or the backup: an update's restart waits for it
    bool is_bulk;              // works through a list of tweaks, with progress
    WaitsBehind waits_behind;
};

inline constexpr const char* CHECKING_SETTINGS = "Checking your settings...";
inline constexpr const char* RESTORE_POINT_FAILED = "Restore point failed: ";

// The row of a kind; `kind` is one of CommandKind's values.
const CommandRow& command_row(CommandKind kind);
// How many kinds there are: the table's rows, in CommandKind's order.
std::size_t command_kind_count();

// The bulk actions, which work through a list of tweaks with progress: "Apply all recommended"
// (and "Optimize the rest"), "Revert everything", "Switch them on again", a settings file's tweaks.
bool is_bulk(CommandKind kind);
// Whether a command of this kind asked for while `running` runs waits for its turn; the others are
// refused.
bool waits_its_turn(CommandKind kind, CommandKind running);
