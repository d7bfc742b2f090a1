#include "updater/updater_slice.h"

#include "updater/check_cycle.h"
#include "updater/status_trace.h"
#include "updater/update_server.h"

void request_update_check(UpdaterSlice& updater) {
    updater.check_now->value.store(true);
    updater.status->set(UpdateStatus{UpdateState::Checking, {}});
}

bool start_updater(const UpdaterSlice& updater, const JobContext& jobs) {
    return start_updater(updater, jobs, built_in_release());
}

bool start_updater(const UpdaterSlice& updater, const JobContext& jobs, const ReleaseSource& release) {
    if (!updates_enabled(release)) {
        // Nothing it fetched could be trusted: no thread, no request.
        updater.status->set(UpdateStatus{UpdateState::Off, {}});
        trace_update_status("Off");
        return true;
    }
    UpdaterLinks links{updater.status, jobs.busy, updater.check_now, jobs.redraw};
    const ReleaseSource source{configured_update_server(release.server), release.keys};
    if (start_detached([source, links] { run_updater(source, links); }))
        return true;
    // Without its thread the row would spin at Checking for good; say what happened instead.
    updater.status->set(UpdateStatus{UpdateState::Failed, UPDATER_NO_THREAD});
    return false;
}
