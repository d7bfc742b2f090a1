/*
 * Separates states redrawn on a timer from UpToDate, Failed and Off.
 */
#include "updater/update_status.h"

bool needs_timed_redraw(const UpdateStatus& status) {
    return status.state == UpdateState::Checking || status.state == UpdateState::Downloading ||
           status.state == UpdateState::Ready;
}
