#include "app/area_actions.h"

#include "app/engine_actions.h"
#include "sysfacts/disks.h"

void scan_again(AppState& app) {
    // The tweaks and the readiness checks run as a command of the engine job, which leaves
    // "Scan finished"; the startup list and the PC facts take no console tool.
    request_engine_command(app, EngineCommand{CommandKind::ScanAgain});
    reload_startup(app.startup);
    scan_pc_facts(app.pc_facts, app.game.folder);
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

void check_for_updates(AppState& app) {
    request_update_check(app.updater);
}

std::optional<double> drive_free_gib(char letter) {
    const std::optional<DiskSpace> space = disk_space(letter);
    if (!space)
        return std::nullopt;
    return space->free_gb;
}
