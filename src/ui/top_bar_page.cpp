/*
 * Turns the application state into plain values for the top bar and makes no drawing call.
 * top_bar_page fills one TopBarPage from the updater's status, the busy flag and the selected tab,
 * and leaves the update row, the updated notice and the warning lines to the other functions. The
 * wording comes through app.texts, which must point to a Texts object before top_bar_page or
 * top_bar_notices runs.
 */
#include "ui/top_bar_page.h"

#include "app_info.h"
#include "app/app_state.h"

// status.text changes its meaning with the state: check_cycle.cpp publishes a version with
// Downloading and Ready, and an error message with Failed. The check button is offered in the two
// states that leave the updater waiting for its next cycle.
UpdateRow update_row(const Texts& texts, const UpdateStatus& status, bool busy) {
    const std::string version = APP_VERSION;
    switch (status.state) {
    case UpdateState::Checking:
        return {true, {texts.text("top.checking"), Tone::Plain}, false};
    case UpdateState::UpToDate:
        return {false, {texts.text("top.newest", {{"version", version}}), Tone::Plain}, true};
    case UpdateState::Downloading:
        return {true, {texts.text("top.downloading", {{"version", status.text}}), Tone::Blue}, false};
    case UpdateState::Ready:
        // A running job holds back the restart, because restart_when_idle keeps waiting until its
        // claim succeeds.
        if (busy)
            return {false, {texts.text("top.ready_when_done", {{"version", status.text}}), Tone::Blue}, false};
        return {false, {texts.text("top.installed", {{"version", status.text}}), Tone::Green}, false};
    case UpdateState::Failed:
        // The reason is the updater's own words, which stay English (they are also its log's).
        return {false, {texts.text("top.check_failed", {{"reason", status.text}}), Tone::Amber}, true};
    case UpdateState::Off:
        return {false, {texts.text("top.updates_off"), Tone::Weak}, false};
    }
    return {};
}

std::string updated_notice(const Texts& texts) {
    return texts.text("top.updated", {{"version", APP_VERSION}, {"note", RELEASE_NOTE}});
}

std::vector<TextPiece> top_bar_notices(const AppState& app) {
    const Texts& texts = *app.texts;
    std::vector<TextPiece> notices;
    if (app.language_font_missing)
        notices.push_back({texts.text("top.no_cjk_font"), Tone::Amber});
    if (!app.is_admin)
        notices.push_back({texts.text("top.admin_warning"), Tone::Red});
    if (restart_pending(app))
        notices.push_back({texts.text("top.restart_notice"), Tone::Amber});
    return notices;
}

TopBarPage top_bar_page(const AppState& app) {
    const Texts& texts = *app.texts;
    TopBarPage page;
    page.version = std::string("v") + APP_VERSION;
    for (Tab tab : ALL_TABS)
        page.tabs.push_back({tab, texts.text(tab_text_id(tab)), app.selected_tab == tab});
    page.update = update_row(texts, app.updater.status->get(), app.jobs.busy->is_set());
    if (app.just_updated)
        page.updated = updated_notice(texts);
    page.notices = top_bar_notices(app);
    // The current language is held by address, so the page must not outlive that language object.
    page.language = {all_languages(), &texts.language()};
    page.check_for_updates = texts.text("top.check_for_updates");
    page.ok = texts.text("top.ok");
    return page;
}
