#pragma once
// The tweak engine's slice of the application state: its data and the engine job, the one serial
// queue that runs every change to Windows the tweaks make (and the restore point before them).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/job.h"
#include "core/result.h"
#include "tweaks/engine.h"
#include "tweaks/engine_command.h"

struct TweakSlice {
    explicit TweakSlice(const JobContext& jobs)
        : commands(RestartRule::Holds, jobs), preview_job(RestartRule::Ignores, jobs) {}

    TweakEngine engine;
    // Runs one command at a time on a copy of `engine` and hands the engine back; the switches
    // and bulk buttons wait while it runs.
    Job<EngineResult> commands;
    EngineCommand running;                  // the command of `commands` while it runs
    ChangeSink change_sink;                 // told of each change a command makes, on the job's thread
    // Asked for meanwhile, in order: detections and checks, and a change that waits for the
    // restore point.
    std::deque<EngineCommand> queued;
    // From the program's start until the frame has taken the first scan's engine: the tweaks are
    // not known yet.
    bool first_scan_pending = true;
    // What the bulk buttons would change for the engine as it is; read only when `shows_previews`
    // (the window). The previews only read Windows, so they are read beside the queue, on a copy of
    // the engine, and the switches and buttons need not wait for them. A preview of an engine that
    // changed while it was read is dropped and read again.
    BulkPreviews previews;
    bool shows_previews = true;
    Job<BulkPreviews> preview_job;
    bool preview_due = false;    // the engine changed since the previews were last read
    size_t engine_version = 0;   // counts the engines taken from commands
    size_t preview_version = 0;  // the engine version the preview job reads
    bool previews_current = false;  // `previews` are of the engine as it is now
};

// Starts reading the previews when they are due and none are being read.
void start_previews(TweakSlice& slice, const std::optional<std::string>& game_folder);
// Takes finished previews when they are of the engine as it is now.
void collect_previews(TweakSlice& slice);

// Whether switches and bulk buttons take clicks: not while a command works on the engine, nor
// once the updater has claimed its restart (their commands would hold it back).
bool switches_enabled(const TweakSlice& slice);
// Whether the updater has claimed its restart, so that the commands that change Windows wait.
bool held_for_update(const TweakSlice& slice);

// RestartClaimed: the command would hold back an update's restart, and the updater has begun it.
enum class CommandStart { Started, Queued, Refused, NoThread, RestartClaimed };

// Starts the command on a copy of the engine with this game folder. While another command runs,
// a detection or a check waits for its turn (once: asking twice does not run it twice); while the
// restore point is made, one change waits for it; a startup switch waits behind anything, one at a
// time; the others are refused.
CommandStart request_command(TweakSlice& slice, const EngineCommand& command,
                             const std::optional<std::string>& game_folder);

// What the frame takes from a finished command.
struct CommandResults {
    std::optional<CommandKind> finished;                       // the command that ended, if one did
    std::vector<Outcome> outcomes;                             // for the status line, in order
    std::optional<Readiness> readiness;                        // new anti-cheat checks
    std::optional<std::optional<std::string>> found_folder;    // the game search's answer
    std::vector<StartupSwitched> startup_items;                // startup items after their switch
    ChangeLog changes;                                         // the tweaks it switched, in order
    std::optional<EngineCommand> previewed_listed;             // a PreviewListed that ended: its command
    std::optional<ActionPreview> listed_preview;               // and what it found
};

// The frame's hand-over: a finished command replaces the engine (when it worked on it), a finished
// restore point reports.
CommandResults collect_tweak_results(TweakSlice& slice);

// Starts the next waiting command, if one waits and none runs, with the game folder as it is now.
CommandStart start_queued_command(TweakSlice& slice, const std::optional<std::string>& game_folder);

// Whether the switch or button that asks for commands of this kind shows that it is working: its
// command runs or waits for its turn.
bool command_working(const TweakSlice& slice, CommandKind kind);
// Whether the first scan after start has not yet handed over the engine.
bool first_scan_pending(const TweakSlice& slice);
// Whether a command of this kind waits for the restore point that is being made.
bool waits_for_restore_point(const TweakSlice& slice, CommandKind kind);
// The tweak whose switch is working, if a switch command runs or waits for the restore point.
std::optional<size_t> switching_tweak(const TweakSlice& slice);
// That switch's command: its tweak (or startup row) and the position asked for.
std::optional<EngineCommand> working_switch(const TweakSlice& slice, CommandKind kind = CommandKind::Switch);
// Whether a startup switch takes a click: none is working, and no update's restart is claimed.
bool startup_switches_enabled(const TweakSlice& slice);

// The step a running bulk action of this kind reports ("Applying 7 of 18: {title}", "Reverting 3 of 9: {title}" or
// "Switching on 1 of 3: {title}"), if one runs
// and has reported; its buttons show it in place of their label.
std::optional<std::string> bulk_step(const TweakSlice& slice, CommandKind kind);

inline constexpr const char* WAIT_FOR_RUNNING_ACTION = "Wait until the running action is done.";
