/*
 * Starts the tweak engine's work from clicks and brings its results back into AppState. Switches,
 * bulk actions and checks go through request_engine_command, which passes the current game folder
 * along and reports a start that did not happen; the restore point has a start of its own. Results
 * arrive later, in collect_tweak_jobs, which stores them first and then starts the command at the
 * head of the queue.
 */
#include "ui/tweak_actions.h"

#include "tweaks/details.h"
#include "ui/app_state.h"

namespace {

// The switch has no default case; the return after it covers a value outside the listed kinds.
const char* action_name(CommandKind kind) {
    switch (kind) {
    case CommandKind::Switch: return "Switch: ";
    case CommandKind::ApplyRecommended: return "Apply all recommended: ";
    case CommandKind::RevertAll: return "Revert everything: ";
    case CommandKind::ScanAgain: return "Scan again: ";
    case CommandKind::UseFolder: return "Use this: ";
    case CommandKind::SearchAgain: return "Search again: ";
    case CommandKind::CheckAgain: return "Check again: ";
    }
    return "";
}

// Puts a start that did not happen on the status line. Only the first two cases name the action; a
// refusal shows the same waiting message for every kind.
void report_start(AppState& app, CommandStart started, CommandKind kind) {
    if (started == CommandStart::NoThread)
        report_not_started(app, JobStart::NoThread, action_name(kind));
    if (started == CommandStart::RestartClaimed)
        report_not_started(app, JobStart::RestartClaimed, action_name(kind));
    if (started == CommandStart::Refused)
        set_status(app, WAIT_FOR_RUNNING_ACTION, false);
}

}  // namespace

void request_engine_command(AppState& app, const EngineCommand& command) {
    report_start(app, request_command(app.tweaks, command, app.game.folder), command.kind);
}

void switch_tweak(AppState& app, size_t index, bool on) {
    request_engine_command(app, switch_command(index, on));
}

void start_bulk_action(AppState& app, BulkKind kind) {
    request_engine_command(app, bulk_command(kind));
}

void check_readiness_again(AppState& app) {
    request_engine_command(app, EngineCommand{CommandKind::CheckAgain});
}

// The inner call takes app.tweaks, so it picks another overload and does not recurse.
void start_restore_point(AppState& app) {
    report_not_started(app, start_restore_point(app.tweaks), RESTORE_POINT_FAILED);
}

// The tooltip takes three frames for a newly hovered title: the first reads the lines and sets
// sizing, the second clears sizing, the third changes nothing.
void act_on_boost_clicks(AppState& app, const BoostClicks& clicks) {
    TweakTooltip& tooltip = app.tweak_tooltip;
    if (!clicks.hovered_title) {
        tooltip.index.reset();  // the next hover reads Windows again
    } else if (tooltip.index != clicks.hovered_title) {
        // Reached only when the hovered title changed, so the details are read once per hover and
        // not in each frame.
        const TweakEngine& engine = app.tweaks.engine;
        tooltip.index = clicks.hovered_title;
        tooltip.lines = tweak_details(engine.catalog.at(*tooltip.index), app.game.folder, engine.last_scan);
        tooltip.sizing = true;
        app.jobs.redraw->request();
    } else if (tooltip.sizing) {
        tooltip.sizing = false;
        app.jobs.redraw->request();  // the frame that shows it
    }
    if (clicks.apply)
        start_bulk_action(app, BulkKind::ApplyRecommended);
    if (clicks.restore)
        start_restore_point(app);
    if (clicks.revert)
        start_bulk_action(app, BulkKind::RevertAll);
    if (clicks.toggle)
        switch_tweak(app, clicks.toggle->first, clicks.toggle->second);
}

// The order matters: a folder found by the finished job is stored before the queue is looked at,
// so the next command starts with the new folder.
void collect_tweak_jobs(AppState& app) {
    CommandResults done = collect_tweak_results(app.tweaks);
    if (done.readiness)
        app.game.readiness = *done.readiness;
    // Two levels of optional: the outer one says a search reported back, the inner one whether it
    // found a folder. An empty inner value clears the old folder too.
    if (done.found_folder) {
        app.game.folder = *done.found_folder;
        app.game.folder_input = app.game.folder.value_or("");  // a pasted folder goes when nothing is found
    }
    for (const Outcome& outcome : done.outcomes)
        set_status(app, outcome);
    if (!app.tweaks.queued.empty()) {
        // Copied before the start, so that the message does not depend on what the start does to
        // the queue.
        const CommandKind next = app.tweaks.queued.front().kind;
        const CommandStart started = start_queued_command(app.tweaks, app.game.folder);
        // A refused queued command stays silent here, whereas a refusal of a direct request shows
        // the waiting message.
        if (started != CommandStart::Refused)
            report_start(app, started, next);
    }
}
