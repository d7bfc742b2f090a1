#include "ui/tweak_actions.h"

#include "ui/app_state.h"

namespace {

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
    report_not_started(app, start_bulk(app.tweaks, kind, app.game.folder), bulk_action_name(kind));
}

void start_restore_point(AppState& app) {
    report_not_started(app, start_restore_point(app.tweaks), RESTORE_POINT_FAILED);
}
