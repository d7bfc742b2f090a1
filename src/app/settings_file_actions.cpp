/*
 * Carries a settings file from the dialog to the engine and the cleaner. Opening stores the file
 * in the app and asks for its preview; applying or cancelling clears it again. A cancelled dialog
 * changes nothing.
 */
#include "app/settings_file_actions.h"

#include "app/area_actions.h"
#include "app/engine_actions.h"
#include "app/status.h"
#include "platform/file_dialogs.h"
#include "profile/profile_file.h"

void save_settings_file(AppState& app) {
    const std::optional<std::string> path = ask_save_settings_path(SETTINGS_FILE_NAME);
    if (!path)
        return;
    const Status saved = save_profile_file(*path, profile_of(app.tweaks.engine));
    if (saved.ok())
        set_status(app, SETTINGS_SAVED + *path, true);
    else
        set_status(app, SETTINGS_NOT_SAVED + saved.error(), false);
}

void open_settings_file(AppState& app) {
    const std::optional<std::string> path = ask_open_settings_path();
    if (!path)
        return;
    Result<Profile> read = load_profile_file(*path);
    if (!read.ok()) {
        set_status(app, read.error(), false);
        return;
    }
    app.opened_settings = OpenedSettings{*path, read.value(), std::nullopt, {}};
    preview_opened_settings(app);
}

void apply_opened_settings(AppState& app) {
    if (!app.opened_settings)
        return;
    // Worked out afresh, since tweaks may have changed after the file was opened.
    const ProfilePlan plan = opened_settings_plan(app);
    if (!plan_matches(plan))
        request_engine_command(app, apply_listed_command(plan.switch_on, plan.switch_off, plan.startup_off));
    // A file without a cleaning list leaves the cleaner's selection alone. `clean` refers into the
    // opened file, so the reset has to come last.
    if (const std::optional<std::vector<std::string>>& clean = app.opened_settings->profile.clean) {
        select_categories(app.cleaner, *clean);
        report_not_started(app, start_clean(app.cleaner, drive_free_gib), "Clean up: ");
    }
    app.opened_settings.reset();
}

void close_opened_settings(AppState& app) {
    app.opened_settings.reset();
}
