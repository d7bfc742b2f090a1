#include "ui/tweak_actions.h"

#include "ui/app_state.h"

void switch_tweak(AppState& app, size_t index, bool on) {
    set_status(app, switch_tweak(app.tweaks, index, on, app.game.folder));
}

void start_bulk_action(AppState& app, BulkKind kind) {
    const char* action = kind == BulkKind::ApplyRecommended ? "Apply all recommended: " : "Revert everything: ";
    report_not_started(app, start_bulk(app.tweaks, kind, app.game.folder), action);
}

void start_restore_point(AppState& app) {
    report_not_started(app, start_restore_point(app.tweaks), RESTORE_POINT_FAILED);
}
