#pragma once
// The updater's slice of the application state: what the updater thread publishes and the flag
// by which the user asks it to check now. Both are shared with that thread.
#include <memory>

#include "core/job.h"
#include "updater/release_source.h"
#include "updater/update_status.h"

struct UpdaterSlice {
    std::shared_ptr<SharedUpdateStatus> status = std::make_shared<SharedUpdateStatus>();
    std::shared_ptr<CheckNowFlag> check_now = std::make_shared<CheckNowFlag>();
};

// "Check for updates": the row shows Checking at once; the updater notices the flag within one pause.
void request_update_check(UpdaterSlice& updater);

// The update row's text when the system refused the updater its thread.
inline constexpr const char* UPDATER_NO_THREAD = "could not start a background job";

// Starts the updater thread for the life of the process: it checks right away, then every 30
// minutes or when asked, and restarts into a verified update once no job in `jobs.busy` holds it
// back. The update server comes from its setting (update_server.h), read now. False when the
// system refused the thread; the row then shows that as a failure. Uses the release source built
// into the program.
bool start_updater(const UpdaterSlice& updater, const JobContext& jobs);

// The same for `release`. Without a release key no thread starts and the row says that updates
// are off.
bool start_updater(const UpdaterSlice& updater, const JobContext& jobs, const ReleaseSource& release);
