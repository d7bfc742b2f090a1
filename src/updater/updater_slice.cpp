#include "updater/updater_slice.h"

#include "updater/check_cycle.h"
#include "updater/update_server.h"

void request_update_check(UpdaterSlice& updater) {
    updater.check_now->value.store(true);
    updater.status->set(UpdateStatus{UpdateState::Checking, {}});
}

bool start_updater(const UpdaterSlice& updater, const JobContext& jobs) {
    UpdaterLinks links{updater.status, jobs.busy, updater.check_now, jobs.redraw};
    if (start_detached([setting = configured_update_server(), links] { run_updater(setting, links); }))
        return true;
    // Without its thread the row would spin at Checking for good; say what happened instead.
    updater.status->set(UpdateStatus{UpdateState::Failed, NO_BACKGROUND_JOB});
    return false;
}
