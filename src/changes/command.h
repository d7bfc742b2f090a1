#pragma once
// What the tweak engine's job is asked to do. Every change to the engine runs as one of these
// commands on the job's thread, one at a time, so that no click holds the window while powercfg
// or PowerShell run; each keeps the sequence and the texts it has when run directly.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "changes/command_kind.h"
#include "changes/command_table.h"
#include "core/result.h"
#include "startup/startup_entry.h"
#include "sysfacts/readiness.h"
#include "tweaks/bulk.h"
#include "tweaks/engine.h"
#include "tweaks/preview.h"

// One payload per kind: what a command of that kind is asked to do, nothing more. Each names its
// kind, and the variant holds them in CommandKind's order (checked below).
namespace cmd {
struct FirstScan { static constexpr CommandKind KIND = CommandKind::FirstScan; };
struct Switch {
    static constexpr CommandKind KIND = CommandKind::Switch;
    size_t index = 0;  // the tweak
    bool on = false;   // apply (true) or revert
};
struct ApplyRecommended {
    static constexpr CommandKind KIND = CommandKind::ApplyRecommended;
    std::vector<size_t> tweaks;  // those of the recommended tweaks it switches (none: all)
};
struct RevertAll { static constexpr CommandKind KIND = CommandKind::RevertAll; };
struct SwitchOnAgain { static constexpr CommandKind KIND = CommandKind::SwitchOnAgain; };
struct ScanAgain { static constexpr CommandKind KIND = CommandKind::ScanAgain; };
struct UseFolder { static constexpr CommandKind KIND = CommandKind::UseFolder; };
struct SearchAgain { static constexpr CommandKind KIND = CommandKind::SearchAgain; };
struct CheckAgain { static constexpr CommandKind KIND = CommandKind::CheckAgain; };
struct RestorePoint { static constexpr CommandKind KIND = CommandKind::RestorePoint; };
struct StartupSwitch {
    static constexpr CommandKind KIND = CommandKind::StartupSwitch;
    size_t row = 0;      // the item's row in the list
    StartupEntry item;   // the item as the list showed it
    bool on = false;     // starts with Windows
};
struct ApplyListed {
    static constexpr CommandKind KIND = CommandKind::ApplyListed;
    std::vector<size_t> on;                 // the tweaks switched on, in catalog order
    std::vector<size_t> off;                // the tweaks put back first
    std::vector<StartupEntry> startup_off;  // the startup items switched off last
};
struct PreviewListed {
    static constexpr CommandKind KIND = CommandKind::PreviewListed;
    std::vector<size_t> tweaks;  // the tweaks whose switch on is previewed
};
// A number that names no kind (a caller's slip): the engine refuses it, never another action.
struct Unknown {};
}  // namespace cmd

using CommandPayload =
    std::variant<cmd::FirstScan, cmd::Switch, cmd::ApplyRecommended, cmd::RevertAll, cmd::SwitchOnAgain, cmd::ScanAgain,
                 cmd::UseFolder, cmd::SearchAgain, cmd::CheckAgain, cmd::RestorePoint, cmd::StartupSwitch,
                 cmd::ApplyListed, cmd::PreviewListed, cmd::Unknown>;

struct EngineCommand {
    EngineCommand() = default;
    // A command of this kind with its payload's defaults (an unknown kind gives an unknown command).
    explicit EngineCommand(CommandKind kind);
    template <class Payload, class = decltype(Payload::KIND)>
    EngineCommand(Payload asked) : payload(std::move(asked)) {}

    // The kind follows from the payload, so that the two cannot disagree.
    CommandKind kind() const { return static_cast<CommandKind>(payload.index()); }
    // The payload of kind P, or nothing when the command is of another kind.
    template <class P>
    const P* as() const { return std::get_if<P>(&payload); }

    CommandPayload payload;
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
// Whether the command changes Windows or the backup: an update's restart then waits for it.
bool changes_windows(const EngineCommand& command);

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
inline constexpr const char* UNKNOWN_COMMAND = "unknown command";
