/*
 * Turns the clicks a frame's views returned into calls on the app core. A frame runs begin_frame,
 * then the top bar's clicks, then read_frame_input, and after drawing end_frame, which passes the
 * drawn tab's clicks to their own overload. Within an overload the clicks are tested one by one,
 * so several set in one frame run in the order written. Engine work is requested here and runs as
 * a command of the change queue; what it leaves is taken by begin_frame in a later frame.
 */
#include "app/carry_out.h"

#include "app/area_actions.h"
#include "app/engine_actions.h"
#include "app/game_folder_actions.h"
#include "app/hand_over.h"
#include "app/history_actions.h"
#include "app/language_actions.h"
#include "app/pc_report.h"
#include "platform/clipboard.h"
#include "app/settings_file_actions.h"
#include "app/status.h"
#include "clean/cleaner_slice.h"
#include "commands/commands.h"
#include "game/requirements.h"
#include "platform/clock.h"
#include "startup/startup_slice.h"
#include "tweaks/details.h"

namespace {

// The signal may be null, and then nothing is asked for.
void request_redraw(AppState& app) {
    if (app.jobs.redraw)
        app.jobs.redraw->request();
}

}  // namespace

// None gives an empty string; the Overview's overload tests for None first, so that it never
// reaches shell_open.
const char* check_action_target(CheckAction action) {
    switch (action) {
    case CheckAction::None: return "";
    case CheckAction::OpenDisplaySettings: return "ms-settings:display-advanced";
    case CheckAction::OpenCoreIsolation: return settings_link_uri(SettingsLink::CoreIsolation);
    }
    // Reached by a value outside the enum. With no default case above, a compiler can warn when a
    // new action is not handled.
    return "";
}

void carry_out(AppState& app, const TopBarClicks& clicks) {
    if (clicks.select)
        select_tab(app, *clicks.select);
    if (clicks.check_for_updates)
        check_for_updates(app);
    if (clicks.dismiss_updated)
        app.just_updated = false;
    if (clicks.language)
        pick_language(app, *clicks.language);
}

void carry_out(AppState& app, const OverviewClicks& clicks) {
    if (clicks.optimize_rest)
        start_bulk_action(app, CommandKind::ApplyRecommended);
    if (clicks.switch_on_again)
        start_bulk_action(app, CommandKind::SwitchOnAgain);
    if (clicks.scan_again)
        scan_again(app);
    if (clicks.copy_report)
        copy_report(app);
    // Tests that an index is present, not its value: tweak 0 is a valid click.
    if (clicks.optimize)
        switch_tweak(app, *clicks.optimize, true);
    if (clicks.open != CheckAction::None)
        shell_open(check_action_target(clicks.open));
    if (clicks.manage_startup)
        app.selected_tab = Tab::StartupApps;  // only the tab button reloads the list
}

// The tooltip advances one step a frame. With the mouse on title 3 and no index set, the first
// frame reads the lines and sets sizing, the second clears sizing, and later ones leave it alone.
// Moving straight to title 5 starts over, since the index differs.
void carry_out(AppState& app, const BoostClicks& clicks) {
    TweakTooltip& tooltip = app.tweak_tooltip;
    if (!clicks.hovered_title) {
        tooltip.index.reset();  // the next hover reads Windows again
    } else if (tooltip.index != clicks.hovered_title) {
        const TweakEngine& engine = app.tweaks.engine;
        tooltip.index = clicks.hovered_title;
        tooltip.lines = tweak_details(engine.catalog.at(*tooltip.index), app.game.folder, engine.last_scan);
        tooltip.sizing = true;
        request_redraw(app);
    } else if (tooltip.sizing) {
        // Clearing the flag also ends the redraw requests; left set, a resting mouse would ask for
        // a new frame in every frame.
        tooltip.sizing = false;
        request_redraw(app);  // the frame that shows it
    }
    if (clicks.apply)
        start_bulk_action(app, CommandKind::ApplyRecommended);
    if (clicks.restore)
        start_restore_point(app);
    if (clicks.revert)
        start_bulk_action(app, CommandKind::RevertAll);
    if (clicks.switch_on_again)
        start_bulk_action(app, CommandKind::SwitchOnAgain);
    if (clicks.toggle)
        switch_tweak(app, clicks.toggle->first, clicks.toggle->second);
    if (clicks.save_settings)
        save_settings_file(app);
    if (clicks.open_settings)
        open_settings_file(app);
    if (clicks.apply_settings)
        apply_opened_settings(app);
    if (clicks.close_settings)
        close_opened_settings(app);
}

void carry_out(AppState& app, const CleanupClicks& clicks) {
    CleanerSlice& slice = app.cleaner;
    // A checkbox only counts while no run is going (the view draws it disabled then).
    if (clicks.toggled && *clicks.toggled < slice.selected.size() && cleanup_controls(slice).checkboxes)
        slice.selected[*clicks.toggled] = !slice.selected[*clicks.toggled];
    // Cleaning takes two clicks: this one only raises the question, and the run starts with the
    // "yes" of a later one.
    if (clicks.clean)
        slice.confirm = true;
    if (clicks.cancel)
        slice.confirm = false;
    if (clicks.yes) {
        // Lowered before the start is tried, so the question closes even when the run does not
        // start.
        slice.confirm = false;
        // drive_free_gib is handed over as a function, so the free space is read when it is
        // called, not at this click.
        report_not_started(app, start_clean(slice, drive_free_gib), "");
    }
    if (clicks.measure_again)
        (void)start_measure(slice);
    if (clicks.open_storage)
        shell_open(STORAGE_SETTINGS_URI);
}

void carry_out(AppState& app, const FinalsClicks& clicks) {
    if (clicks.paste)
        paste_game_folder(app);
    if (clicks.use_this)
        use_game_folder(app);
    if (clicks.search_again)
        search_game_again(app);
    if (clicks.open_core_isolation)
        shell_open(settings_link_uri(SettingsLink::CoreIsolation));
    if (clicks.check_again)
        check_readiness_again(app);  // no status line
}

void carry_out(AppState& app, const StartupClicks& clicks) {
    if (clicks.refresh)
        reload_startup(app.startup);
    // A failed switch leaves the entry as it was, so the list shows the old value again.
    if (clicks.switched)
        switch_startup_item(app, clicks.switched->index, clicks.switched->on);
}

void carry_out(AppState& app, const HistoryClicks& clicks) {
    // Set before the copy below, so a copy asked for in the same frame uses the new filter.
    if (clicks.filter)
        app.history_filter = *clicks.filter;
    if (clicks.copy) {
        const bool copied = set_clipboard_text(history_text(app.history, app.history_filter));
        set_status(app, copied ? HISTORY_COPIED : HISTORY_NOT_COPIED, copied);
    }
}

void carry_out(AppState& app, const TabClicks& clicks) {
    if (clicks.overview)
        carry_out(app, *clicks.overview);
    if (clicks.boost)
        carry_out(app, *clicks.boost);
    if (clicks.cleanup)
        carry_out(app, *clicks.cleanup);
    if (clicks.finals)
        carry_out(app, *clicks.finals);
    if (clicks.startup)
        carry_out(app, *clicks.startup);
    if (clicks.history)
        carry_out(app, *clicks.history);
}

void begin_frame(AppState& app) {
    (void)collect_job_results(app);  // the frame shows what they left; the values are the command line's
}

FrameInput read_frame_input(const AppState& app) {
    // The live readings start out empty and stay so on every tab but the Overview, which spares
    // the others the reading.
    FrameInput input{monotonic_seconds(), std::nullopt};
    if (app.selected_tab == Tab::Overview)
        input.live = read_live_readings();
    return input;
}

void end_frame(AppState& app, const TabClicks& clicks, const FrameInput& input) {
    carry_out(app, clicks);
    // Measures by the time read before drawing, so the whole frame works with one clock value.
    expire_status(app, input.now);
}
