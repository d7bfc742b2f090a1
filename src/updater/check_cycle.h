#pragma once
// The updater's work: one check cycle (manifest, download, checks, swap, restart) and the wait
// between cycles. Runs on the updater thread; every step is published for the top bar.
#include <cstddef>
#include <memory>
#include <string>

#include "core/job.h"
#include "core/redraw.h"
#include "updater/release_source.h"
#include "updater/update_status.h"

inline constexpr std::size_t DOWNLOAD_LIMIT = 64u * 1024 * 1024;
inline constexpr std::size_t SMALLEST_EXE = 1024u * 1024;
inline constexpr double UPDATER_PAUSE_SECONDS = 2.0;
inline constexpr int PAUSES_BETWEEN_CHECKS = 900;  // 30 minutes
inline constexpr double PAUSE_BEFORE_RESTART = 1.5;

// What the updater thread shares with the window.
struct UpdaterLinks {
    std::shared_ptr<SharedUpdateStatus> status;
    std::shared_ptr<BusyFlag> busy;             // a job that must not be cut off is running; the restart is claimed here
    std::shared_ptr<CheckNowFlag> check_now;    // read and cleared: the user asked for a check
    std::shared_ptr<RedrawSignal> redraw;
};

enum class CycleEnd { Wait, ProcessEnded };

// One check cycle against `release`: its server is the update server setting (see
// update_server.h), its keys the only ones whose signed releases are installed. Ends in UpToDate
// or Failed (then the caller waits), or hands over to the updated program.
CycleEnd run_check_cycle(const ReleaseSource& release, const UpdaterLinks& links);

// Up to 900 pauses of 2 seconds; returns early when "Check for updates" set the flag, which is
// read and cleared before each pause.
void wait_for_next_check(const UpdaterLinks& links);

// The updater thread: a check cycle right away, then wait and check again, for the life of the
// process. Returns only where ending the process is simulated.
void run_updater(const ReleaseSource& release, const UpdaterLinks& links);
