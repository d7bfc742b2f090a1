#include "ui/app_state.h"

#include "entry/startup.h"
#include "game/locator.h"
#include "imgui.h"
#include "platform/clock.h"
#include "platform/process_info.h"
#include "sysfacts/cpu.h"
#include "ui/style.h"

namespace {

void record_first_scan(AppState& app) {
    std::vector<std::string> ids;
    std::vector<bool> seen_on;
    for (size_t i = 0; i < app.catalog.size(); i++) {
        ids.push_back(app.catalog[i].id);
        seen_on.push_back(app.states[i] == TweakState::Active || app.states[i] == TweakState::PendingRestart);
    }
    app.first_scan = complete_first_scan(ids, seen_on);
}

}  // namespace

AppState create_app_state(const CreationContext& context) {
    apply_style(ImGui::GetStyle());

    AppState app;
    app.redraw = context.redraw;
    app.fonts = context.fonts;

    app.game_folder = locate_game();
    app.game_folder_input = app.game_folder.value_or("");
    app.catalog = catalog();
    app.dual_ccd_x3d = is_dual_ccd_x3d();
    app.backup = load_backup();
    app.readiness = check_readiness();
    app.is_admin = is_user_admin();
    app.just_updated = has_after_update(context.args);
    rescan(app);
    record_first_scan(app);
    return app;
}

void rescan(AppState& app) {
    app.states = scan_all(app.catalog, app.backup, app.game_folder, &app.last_scan);
    app.scan_time = monotonic_seconds();
}

void set_status(AppState& app, std::string text, bool ok) {
    app.status = StatusLine{std::move(text), ok, monotonic_seconds()};
}

void select_tab(AppState& app, Tab tab) {
    app.selected_tab = tab;
    // Each tab's selection action (readiness checks, measuring, reloading the startup list) is
    // added here with the tab's view.
    if (tab == Tab::Overview || tab == Tab::TheFinals)
        app.readiness = check_readiness();
}

bool restart_pending(const AppState& app) {
    for (TweakState state : app.states)
        if (state == TweakState::PendingRestart)
            return true;
    return app.restart_requested || memory_integrity_waits_for_restart(app.readiness);
}
