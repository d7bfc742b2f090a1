#pragma once
// What the tweak engine's job is asked to do. Every change to the engine runs as one of these
// commands on the job's thread, one at a time, so that no click holds the window while powercfg
// or PowerShell run; each keeps the sequence and the texts it has when run directly.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "startup/startup_entry.h"
#include "sysfacts/readiness.h"
#include "tweaks/bulk.h"
#include "tweaks/engine.h"
#include "tweaks/preview.h"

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

struct EngineCommand {
    EngineCommand() = default;
    explicit EngineCommand(CommandKind kind_, size_t index_ = 0, bool on_ = false)
        : kind(kind_), index(index_), on(on_) {}

    CommandKind kind = CommandKind::ScanAgain;
    size_t index = 0;  // Switch: the tweak; StartupSwitch: the item's row
    bool on = false;   // Switch: apply (true) or revert; StartupSwitch: starts with Windows
    std::optional<StartupEntry> startup_item;  // StartupSwitch: the item as the list showed it
    std::vector<size_t> tweaks;                 // ApplyListed: the tweaks switched on, in catalog order;
                                                // ApplyRecommended: those of them it switches (none: all)
    std::vector<size_t> tweaks_off;             // ApplyListed: the tweaks put back first
    std::vector<StartupEntry> startup_off;      // ApplyListed: the startup items switched off last
};

// A startup item after its switch, with the switch's outcome.
struct StartupSwitched {
    StartupEntry item;
    Outcome outcome;
};

// One change a command made to Windows, told the moment it is made. The pointers are borrowed for
// the call; exactly one of `change` (with its `tweak`), `startup_item` and `restore_point` is set.
struct MadeChange {
    CommandKind command = CommandKind::Switch;
    const Tweak* tweak = nullptr;
    const TweakChange* change = nullptr;
    const StartupSwitched* startup_item = nullptr;
    const Outcome* restore_point = nullptr;
};
// Where a command tells of each change, on the job's thread: the history writes the change's line
// there, after the change and before the next one, so that a killed program loses at most the
// change in flight.
using ChangeSink = std::function<void(const MadeChange& made)>;

EngineCommand switch_command(size_t index, bool on);
EngineCommand startup_switch_command(size_t row, const StartupEntry& item, bool on);
EngineCommand apply_listed_command(std::vector<size_t> on, std::vector<size_t> off = {},
                                   std::vector<StartupEntry> startup_off = {});
// "Apply all recommended" for those of the recommended tweaks a run can switch on here (a run
// without a window leaves out what it reports as not applicable).
EngineCommand apply_recommended_command(std::vector<size_t> selected);

inline constexpr const char* SETTINGS_APPLIED = "Your settings are on. Your old settings are backed up.";
// The bulk actions, which work through a list of tweaks with progress: "Apply all recommended"
// (and "Optimize the rest"), "Revert everything", "Switch them on again", a settings file's tweaks.
bool is_bulk(CommandKind kind);

// Whether the command changes Windows or the backup: an update's restart then waits for it.
bool changes_windows(const EngineCommand& command);
// Whether a command of this kind asked for while `running` runs waits for its turn: the detections,
// the checks and a startup switch (which touches no tweak) always do; a tweak change waits only
// behind the restore point, which is made before it. The others are refused, since the switches
// and bulk buttons are disabled meanwhile.
bool waits_its_turn(CommandKind kind, CommandKind running);

// What a finished command hands back to the frame.
struct EngineResult {
    EngineCommand command;
    std::optional<TweakEngine> engine;                         // the engine it worked on, if it did
    std::optional<Outcome> outcome;                            // for the status line
    std::optional<Readiness> readiness;                        // the anti-cheat checks, when it read them
    std::optional<std::optional<std::string>> found_folder;    // SearchAgain: what the search found
    std::vector<StartupSwitched> startup_items;                // the startup items it switched
    ChangeLog changes;                                         // every tweak it switched, in order
    std::optional<ActionPreview> listed_preview;               // PreviewListed: what its tweaks would change
};

// Runs one command on `engine` (a copy the job owns) with the game folder it was started with, and
// tells `sink` of each change it makes. Touches nothing shared but what the sink does: this is the
// job's work.
EngineResult run_engine_command(const EngineCommand& command, TweakEngine engine,
                                const std::optional<std::string>& game_folder, const BulkProgress& progress = {},
                                const ChangeSink& sink = {});

inline constexpr const char* SCAN_FINISHED = "Scan finished";
inline constexpr const char* GAME_FOLDER_SAVED = "Game folder saved";
inline constexpr const char* GAME_FOUND = "THE FINALS found";
inline constexpr const char* GAME_STILL_NOT_FOUND = "Still not found: paste the folder";
inline constexpr const char* RESTORE_POINT_FAILED = "Restore point failed: ";
inline constexpr const char* UNKNOWN_COMMAND = "unknown command";
