#include "ui/app_state.h"

#include "entry/startup.h"
#include "imgui.h"
#include "platform/clock.h"
#include "platform/process_info.h"
#include "ui/style.h"

AppState create_app_state(const CreationContext& context) {
    apply_style(ImGui::GetStyle());

    AppState app;
    app.redraw = context.redraw;
    app.fonts = context.fonts;
    app.is_admin = is_user_admin();
    app.just_updated = has_after_update(context.args);
    return app;
}

void set_status(AppState& app, std::string text, bool ok) {
    app.status = StatusLine{std::move(text), ok, monotonic_seconds()};
}

void select_tab(AppState& app, Tab tab) {
    app.selected_tab = tab;
    // Each tab's selection action (readiness checks, measuring, reloading the startup list) is
    // added here with the tab's view.
}

bool restart_pending(const AppState& app) {
    return app.restart_requested;
}
