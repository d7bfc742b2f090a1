#include "ui/tweak_actions.h"

#include "ui/app_state.h"

namespace {

void report_no_thread(AppState& app, JobStart started, const std::string& prefix) {
    if (started == JobStart::NoThread)
        set_status(app, prefix + NO_BACKGROUND_JOB, false);
}

const char* bulk_action_name(BulkKind kind) {
    switch (kind) {
    case BulkKind::ApplyRecommended: return "Apply all recommended: ";
    case BulkKind::RevertAll: return "Revert everything: ";
    case BulkKind::SwitchOnAgain: return "Switch them on again: ";
    }
    return "";
}

}  // namespace

void switch_tweak(AppState& app, size_t index, bool on) {
    set_status(app, switch_tweak(app.tweaks, index, on, app.game.folder));
}

void start_bulk_action(AppState& app, BulkKind kind) {
    report_no_thread(app, start_bulk(app.tweaks, kind, app.game.folder), bulk_action_name(kind));
}

void start_restore_point(AppState& app) {
    report_no_thread(app, start_restore_point(app.tweaks), RESTORE_POINT_FAILED);
}
