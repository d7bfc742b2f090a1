#include "ui/tweak_actions.h"

#include "tweaks/bulk.h"
#include "ui/app_state.h"

TweakSession tweak_session(AppState& app) {
    return TweakSession{app.catalog, app.states, app.scan_time, app.backup, app.game_folder, app.restart_requested, &app.last_scan};
}

void switch_tweak(AppState& app, size_t index, bool on) {
    TweakSession session = tweak_session(app);
    const Outcome outcome = set_tweak(session, index, on);
    set_status(app, outcome.text, outcome.ok);
}

void apply_all_recommended(AppState& app) {
    TweakSession session = tweak_session(app);
    const Outcome outcome = apply_recommended(session);
    set_status(app, outcome.text, outcome.ok);
}

void revert_everything(AppState& app) {
    TweakSession session = tweak_session(app);
    const Outcome outcome = revert_all(session);
    set_status(app, outcome.text, outcome.ok);
}

void start_restore_point(AppState& app) {
    if (app.restore_running)
        return;
    app.restore_running = true;
    if (!start_job(app.restore_result, app.redraw, create_restore_point)) {
        app.restore_running = false;
        set_status(app, "Restore point failed: could not start a background job", false);
    }
}
