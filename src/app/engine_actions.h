#pragma once
// The tweak engine's actions, as the clicks and the command line ask for them. Each runs as a command of
// the engine job; its outcome reaches the status line when the frame collects the job.
#include <cstddef>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "tweaks/tweak_slice.h"

// At start: the backup, every tweak's state and the first-scan record are read as the engine job's
// first command, so that the window shows before they are in.
void start_first_scan(AppState& app);
void switch_tweak(AppState& app, size_t index, bool on);
// A Startup apps switch: the row's item, switched on the engine's queue like every change.
void switch_startup_item(AppState& app, size_t row, bool on);
// "Apply all recommended" and "Optimize the rest", "Revert everything", "Switch them on again":
// with progress.
void start_bulk_action(AppState& app, CommandKind kind);
// THE FINALS tab's "Check again": the anti-cheat checks are read again; no status line.
void check_readiness_again(AppState& app);
// Asks the change queue for a command: it starts, waits for its turn, or (a change asked for while
// another runs) is refused with a status line.
CommandStart request_engine_command(AppState& app, const EngineCommand& command);
// Whether a command so asked for runs or waits for its turn.
bool command_taken(CommandStart started);
// What the status line says of a command that was not taken: "Switch: could not start a
// background job", "... not started, Zintra Boost is restarting for the update", or "Wait until
// the running action is done."
std::string not_taken_text(CommandStart started, CommandKind kind);
// Windows' restore point, as a command of the engine job: the changes asked for while it is made
// wait until it has ended.
CommandStart start_restore_point(AppState& app);

// The change queue's part of the hand-over (app/hand_over.h): what a finished command leaves goes
// to the engine, the game slice and the status line, then the next waiting command starts. Gives
// the command that ended, if one did.
std::optional<EngineResult> collect_tweak_jobs(AppState& app);
// Starts reading the bulk buttons' previews when they are due and the probe has been taken.
void start_due_previews(AppState& app);
