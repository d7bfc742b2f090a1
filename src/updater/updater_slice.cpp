#include "updater/updater_slice.h"

void request_update_check(UpdaterSlice& updater) {
    updater.check_now->value.store(true);
    updater.status->set(UpdateStatus{UpdateState::Checking, {}});
}
