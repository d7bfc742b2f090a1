#include "ui/app_state.h"

#include "entry/startup.h"
#include "imgui.h"
#include "platform/clock.h"
#include "platform/debug_output.h"
#include "platform/process_info.h"
#include "sysfacts/disks.h"
#include "sysfacts/windows_version.h"
#include "ui/style.h"
#include "ui/tweak_actions.h"

AppState create_app_state(const CreationContext& context) {
    apply_style(ImGui::GetStyle());

    AppState app(JobContext{std::make_shared<BusyFlag>(), context.redraw});
    app.fonts = context.fonts;

    app.game = load_game_slice();
    reload_startup(app.startup);
    recheck_readiness(app.pc_facts);
    app.pc_facts.windows_version = read_windows_version();
    read_pc_facts(app.pc_facts, app.game.folder);
    init_cleaner(app.cleaner);
    app.is_admin = is_user_admin();
    app.just_updated = has_after_update(context.args);
    return app;
}

void start_background_readings(AppState& app, const CreationContext& context) {
    start_first_scan(app);
    if (!first_scan_pending(app.tweaks))
        start_probe(app.pc_facts, app.game.folder);  // the scan had no thread and ran here; else it follows the scan
    if (context.check_for_updates)
        start_updater(app.updater, app.jobs);
}

void scan_again(AppState& app) {
    // The tweaks and the readiness checks run as a command of the engine job, which leaves
    // "Scan finished"; the startup list and the PC facts take no console tool.
    request_engine_command(app, EngineCommand{CommandKind::ScanAgain});
    reload_startup(app.startup);
    scan_pc_facts(app.pc_facts, app.game.folder);
}

void set_status(AppState& app, std::string text, bool ok) {
    write_debug_output(std::string(ok ? STATUS_TRACE_PREFIX : STATUS_FAILED_TRACE_PREFIX) + text);
    app.status = StatusLine{std::move(text), ok, monotonic_seconds()};
}

void set_status(AppState& app, const Outcome& outcome) {
    set_status(app, outcome.text, outcome.ok);
}

void report_not_started(AppState& app, JobStart started, const std::string& prefix) {
    if (started == JobStart::NoThread)
        set_status(app, prefix + NO_BACKGROUND_JOB, false);
    else if (started == JobStart::RestartClaimed)
        set_status(app, prefix + NOT_STARTED_FOR_UPDATE, false);
}

void select_tab(AppState& app, Tab tab) {
    app.selected_tab = tab;
    if (tab == Tab::CleanUp)
        on_cleanup_selected(app.cleaner);
    if (tab == Tab::StartupApps)
        reload_startup(app.startup);
    if (tab == Tab::TheFinals)
        find_game_exes_again(app.game);  // the game's files may have changed since the folder was set
    if (tab == Tab::Overview || tab == Tab::TheFinals)
        recheck_readiness(app.pc_facts);
}

bool restart_pending(const AppState& app) {
    for (TweakState state : app.tweaks.engine.states)
        if (state == TweakState::PendingRestart)
            return true;
    return app.tweaks.engine.restart_requested || memory_integrity_waits_for_restart(app.pc_facts.readiness);
}

void rescan_pc_facts_after_clean(AppState& app) {
    scan_pc_facts(app.pc_facts, app.game.folder);  // brings the drives' free space up to date
}

std::optional<double> drive_free_gib(char letter) {
    const std::optional<DiskSpace> space = disk_space(letter);
    if (!space)
        return std::nullopt;
    return space->free_gb;
}
