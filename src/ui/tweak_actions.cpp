#include "ui/tweak_actions.h"

#include "ui/app_state.h"

namespace {

void report_no_thread(AppState& app, JobStart started, const std::string& prefix) {
    if (started == JobStart::NoThread)
        set_status(app, prefix + NO_BACKGROUND_JOB, false);
}

}  // namespace

void switch_tweak(AppState& app, size_t index, bool on) {
    set_status(app, switch_tweak(app.tweaks, index, on, app.game.folder));
}

void start_bulk_action(AppState& app, BulkKind kind) {
    const char* action = kind == BulkKind::ApplyRecommended ? "Apply all recommended: " : "Revert everything: ";
    report_no_thread(app, start_bulk(app.tweaks, kind, app.game.folder), action);
}

void start_restore_point(AppState& app) {
    report_no_thread(app, start_restore_point(app.tweaks), RESTORE_POINT_FAILED);
}
