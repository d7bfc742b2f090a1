#pragma once
// The updater's slice of the application state: what the updater thread publishes and the flag
// by which the user asks it to check now. Both are shared with that thread.
#include <memory>

#include "core/job.h"
#include "updater/update_status.h"

struct UpdaterSlice {
    std::shared_ptr<SharedUpdateStatus> status = std::make_shared<SharedUpdateStatus>();
    std::shared_ptr<CheckNowFlag> check_now = std::make_shared<CheckNowFlag>();
};

// "Check for updates": the row shows Checking at once; the updater notices the flag within one pause.
void request_update_check(UpdaterSlice& updater);
