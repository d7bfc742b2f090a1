/*
 * Returns a pointer into the caller's own status, valid until that changes.
 */
#include "app/status_line.h"

const StatusLine* visible_status(const std::optional<StatusLine>& status, double now) {
    if (status && now - status->shown_at < STATUS_SECONDS)
        return &*status;
    return nullptr;
}
