#include "app/engine_actions.h"

#include "app/history_actions.h"
#include "app/opened_settings_plan.h"
#include "app/status.h"

namespace {

void report_start(AppState& app, CommandStart started, CommandKind kind) {
    if (!command_taken(started))
        set_status(app, not_taken_text(started, kind), false);
}

}  // namespace

bool command_taken(CommandStart started) {
    return started == CommandStart::Started || started == CommandStart::Queued;
}

std::string not_taken_text(CommandStart started, CommandKind kind) {
    switch (started) {
    case CommandStart::Started:
    case CommandStart::Queued: return "";
    case CommandStart::NoThread: return std::string(command_row(kind).status_name) + NO_BACKGROUND_JOB;
    case CommandStart::RestartClaimed: return std::string(command_row(kind).status_name) + NOT_STARTED_FOR_UPDATE;
    case CommandStart::Refused: return WAIT_FOR_RUNNING_ACTION;
    }
    return WAIT_FOR_RUNNING_ACTION;
}

CommandStart request_engine_command(AppState& app, const EngineCommand& command) {
    // The source is this run's (the command line sets its own after the start).
    app.changes.change_sink = history_sink(app.history_writer, app.history_source);
    const CommandStart started = request_command(app.changes, command, app.tweaks.engine, app.game.folder);
    report_start(app, started, command.kind());
    return started;
}

void start_first_scan(AppState& app) {
    const CommandStart started =
        request_command(app.changes, EngineCommand{CommandKind::FirstScan}, app.tweaks.engine, app.game.folder);
    if (started == CommandStart::NoThread) {
        app.tweaks.engine = load_tweak_engine(app.game.folder);  // no thread for it: read here, as before
        app.changes.first_scan_pending = false;
    }
}

void switch_tweak(AppState& app, size_t index, bool on) {
    request_engine_command(app, switch_command(index, on));
}

void switch_startup_item(AppState& app, size_t row, bool on) {
    // A row past the end is dropped without a status line; the check must stay ahead of the access
    // to entries below.
    if (row >= app.startup.entries.size())
        return;
    request_engine_command(app, startup_switch_command(row, app.startup.entries[row], on));
}

void start_bulk_action(AppState& app, CommandKind kind) {
    // The command is built from the kind alone, with no tweak or startup item in it, so a kind
    // that is not a bulk action is turned away here.
    if (!is_bulk(kind)) {
        set_status(app, UNKNOWN_COMMAND, false);  // a caller's slip, never another action
        return;
    }
    request_engine_command(app, EngineCommand{kind});
}

void check_readiness_again(AppState& app) {
    request_engine_command(app, EngineCommand{CommandKind::CheckAgain});
}

CommandStart start_restore_point(AppState& app) {
    return request_engine_command(app, EngineCommand{CommandKind::RestorePoint});
}

std::optional<EngineResult> collect_tweak_jobs(AppState& app) {
    std::optional<EngineResult> done = collect_command(app.changes);
    if (done) {
        // The probe follows the first scan, so that the two never start their console tools at once.
        if (done->command.kind() == CommandKind::FirstScan && app.reads_pc_facts)
            start_probe(app.pc_facts, app.game.folder);
        if (done->engine) {
            take_engine(app.tweaks, std::move(*done->engine));
            done->engine.reset();  // the slice holds it now
        }
        if (done->readiness)
            store_readiness(app.pc_facts, *done->readiness);
        app.changes_made.insert(app.changes_made.end(), done->changes.begin(), done->changes.end());
        for (const StartupSwitched& switched : done->startup_items) {
            take_switched_item(app.startup, switched.item);
            app.startup_changes_made.push_back(switched);
        }
        if (done->found_folder)
            set_game_folder(app.game, *done->found_folder);  // a pasted folder goes when nothing is found
        if (done->listed_preview)
            take_settings_preview(app, done->command, *done->listed_preview);
    }
    take_history(app);  // the job wrote each change's line as it made it; before the status line tells of it
    if (done && done->outcome)
        set_status(app, *done->outcome);
    if (!app.changes.queued.empty()) {
        const CommandKind next = app.changes.queued.front().kind();
        const CommandStart started = start_queued_command(app.changes, app.tweaks.engine, app.game.folder);
        if (started != CommandStart::Refused)
            report_start(app, started, next);
    }
    if (done)
        preview_opened_settings(app);  // the plan follows the states the command left
    collect_previews(app.tweaks);
    start_due_previews(app);
    return done;
}

void start_due_previews(AppState& app) {
    // The previews wait for the probe, so that their console tools and the probe's never run at once.
    if (!app.pc_facts.probe.in_flight())
        start_previews(app.tweaks, app.game.folder);
}
