#pragma once
// The change queue: the one serial queue that runs every change to Windows (the tweaks' switches
// and bulk actions, startup switches, the restore point before them) and the detections and checks
// that read the engine, one command at a time on its job's thread.
#include <deque>
#include <optional>
#include <string>

#include "changes/command.h"
#include "core/job.h"
#include "tweaks/engine.h"

struct ChangeQueue {
    explicit ChangeQueue(const JobContext& jobs) : commands(RestartRule::Holds, jobs) {}

    // Runs one command at a time on a copy of the engine and hands the engine back; the switches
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
};

// Whether switches and bulk buttons take clicks: not while a command works on the engine, nor
// once the updater has claimed its restart (their commands would hold it back).
bool switches_enabled(const ChangeQueue& queue);
// Whether the updater has claimed its restart, so that the commands that change Windows wait.
bool held_for_update(const ChangeQueue& queue);

// RestartClaimed: the command would hold back an update's restart, and the updater has begun it.
enum class CommandStart { Started, Queued, Refused, NoThread, RestartClaimed };

// Starts the command on a copy of `engine` with this game folder. While another command runs,
// a detection or a check waits for its turn (once: asking twice does not run it twice); while the
// restore point is made, one change waits for it; a startup switch waits behind anything, one at a
// time; the others are refused.
CommandStart request_command(ChangeQueue& queue, const EngineCommand& command, const TweakEngine& engine,
                             const std::optional<std::string>& game_folder);

// The finished command's result, once; clears the first scan's wait when it was the first scan.
std::optional<EngineResult> collect_command(ChangeQueue& queue);

// Starts the next waiting command, if one waits and none runs, on `engine` as it is now.
CommandStart start_queued_command(ChangeQueue& queue, const TweakEngine& engine,
                                  const std::optional<std::string>& game_folder);

// Whether the switch or button that asks for commands of this kind shows that it is working: its
// command runs or waits for its turn.
bool command_working(const ChangeQueue& queue, CommandKind kind);
// Whether the first scan after start has not yet handed over the engine.
bool first_scan_pending(const ChangeQueue& queue);
// Whether a command of this kind waits for the restore point that is being made.
bool waits_for_restore_point(const ChangeQueue& queue, CommandKind kind);
// The tweak whose switch is working, if a switch command runs or waits for the restore point.
std::optional<size_t> switching_tweak(const ChangeQueue& queue);
// That switch's command: its tweak (or startup row) and the position asked for.
std::optional<EngineCommand> working_switch(const ChangeQueue& queue, CommandKind kind = CommandKind::Switch);
// Whether a startup switch takes a click: none is working, and no update's restart is claimed.
bool startup_switches_enabled(const ChangeQueue& queue);
// The step a running bulk action of this kind reports ("Applying 7 of 18: {title}"), if one runs
// and has reported; its buttons show it in place of their label.
std::optional<std::string> bulk_step(const ChangeQueue& queue, CommandKind kind);

inline constexpr const char* WAIT_FOR_RUNNING_ACTION = "Wait until the running action is done.";
