#pragma once
// The tweak engine's actions, as the clicks and the command line ask for them. Each runs as a command of
// the engine job; its outcome reaches the status line when the frame collects the job.
#include <cstddef>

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
// Asks the engine job for a command: it starts, waits for its turn, or (a change asked for while
// another runs) is refused with a status line.
void request_engine_command(AppState& app, const EngineCommand& command);
// Windows' restore point, as a command of the engine job: the changes asked for while it is made
// wait until it has ended.
void start_restore_point(AppState& app);

// The frame's hand-over: what a finished command leaves goes to the engine, the game slice and the
// status line, then the next waiting command starts.
void collect_tweak_jobs(AppState& app);
// Starts reading the bulk buttons' previews when they are due and the probe has been taken.
void start_due_previews(AppState& app);
