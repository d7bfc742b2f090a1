/*
 * Works out the opened file's plan afresh on each call and compares its switch_on list with the
 * one last previewed, so a new preview is requested only when they differ.
 */
#include "app/opened_settings_plan.h"

ProfilePlan opened_settings_plan(const AppState& app) {
    if (!app.opened_settings)
        return {};
    return plan_profile(app.tweaks.engine, app.startup.entries, app.opened_settings->profile, false,
                        app.game.folder);
}

void preview_opened_settings(AppState& app) {
    if (!app.opened_settings || first_scan_pending(app.changes))
        return;
    const ProfilePlan plan = opened_settings_plan(app);
    if (app.opened_settings->previewed_on == plan.switch_on)
        return;
    (void)request_command(app.changes, cmd::PreviewListed{plan.switch_on}, app.tweaks.engine, app.game.folder);  // a refusal is retried after the next command
}

void take_settings_preview(AppState& app, const EngineCommand& command, ActionPreview preview) {
    if (!app.opened_settings)
        return;
    // Records the tweaks that were asked about, not those of the plan now. If the plan changed
    // while the command ran, the next preview_opened_settings sees the difference and asks again.
    if (const cmd::PreviewListed* asked = command.as<cmd::PreviewListed>())
        app.opened_settings->previewed_on = asked->tweaks;
    app.opened_settings->preview = std::move(preview);
}
