/*
 * Computes what the top bar shows from the app state, without drawing: the version, the tabs, the
 * update row and the notices. The update row depends on both the updater's status and whether a
 * job is running.
 */
#include "ui/top_bar_page.h"

#include "app_info.h"
#include "app/app_state.h"

// The meaning of `status.text` changes with the state: a version number in Downloading and Ready,
// the message in Failed. The other states do not use it.
UpdateRow update_row(const UpdateStatus& status, bool busy) {
    const std::string version = APP_VERSION;
    switch (status.state) {
    case UpdateState::Checking:
        return {true, {"Checking for updates...", Tone::Plain}, false};
    case UpdateState::UpToDate:
        return {false, {"v" + version + " is the newest version (checks every 30 min)", Tone::Plain}, true};
    case UpdateState::Downloading:
        return {true, {"Downloading update v" + status.text + "...", Tone::Blue}, false};
    case UpdateState::Ready:
        // Only this state looks at `busy`: the text promises the restart after the current job
        // instead of now.
        if (busy)
            return {false, {"v" + status.text + " is ready: restarting when the current job is done", Tone::Blue}, false};
        return {false, {"v" + status.text + " installed, restarting...", Tone::Green}, false};
    case UpdateState::Failed:
        return {false, {"Update check: " + status.text, Tone::Amber}, true};
    case UpdateState::Off:
        return {false, {UPDATES_OFF, Tone::Weak}, false};
    }
    // Reached only by a value outside the cases above.
    return {};
}

std::string updated_notice() {
    return std::string("Updated to v") + APP_VERSION + ": " + RELEASE_NOTE;
}

// Both notices can appear together, the administrator warning first; with neither, the list is
// empty.
std::vector<TextPiece> top_bar_notices(const AppState& app) {
    std::vector<TextPiece> notices;
    if (!app.is_admin)
        notices.push_back({ADMIN_WARNING, Tone::Red});
    if (restart_pending(app))
        notices.push_back({RESTART_NOTICE, Tone::Amber});
    return notices;
}

TopBarPage top_bar_page(const AppState& app) {
    TopBarPage page;
    page.version = std::string("v") + APP_VERSION;
    for (Tab tab : ALL_TABS)
        page.tabs.push_back({tab, tab_label(tab), app.selected_tab == tab});
    // The status is fetched once for the whole row, so its state and text come from the same
    // reading.
    page.update = update_row(app.updater.status->get(), app.jobs.busy->is_set());
    if (app.just_updated)
        page.updated = updated_notice();
    page.notices = top_bar_notices(app);
    return page;
}
