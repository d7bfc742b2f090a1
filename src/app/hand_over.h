#pragma once
// The one hand-over of finished jobs. The window's frame calls it once a frame (`begin_frame`) and
// the command line's wait calls it until what it waits for holds (`settle`, app/headless.h), so
// that both front ends leave the same app state and the same history for the same work.
#include <vector>

#include "app/app_state.h"
#include "changes/command.h"

// What ended since the last hand-over, as values: the command line reads its outcomes here, never
// from the status line.
struct FinishedJobs {
    std::vector<EngineResult> commands;  // the change queue's commands that ended, in order
    bool cleaning = false;               // a cleaning run ended; its report is the cleaner's
};

// Each slice takes what its finished jobs left: the change queue's command (the engine, the
// readiness, the game folder, the startup items, the history, the status line, then the next
// waiting command), the PC facts' probe, the cleaner's measurement and run (its "Clean up" event
// in the history; the PC facts are read again, since the drives' free space has changed), and the
// updater's status (a timed redraw while it works).
FinishedJobs collect_job_results(AppState& app);
