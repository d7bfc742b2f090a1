#include "app/app_start.h"

#include "app/engine_actions.h"
#include "app/language_actions.h"
#include "entry/program_start.h"
#include "platform/process_info.h"
#include "sysfacts/windows_version.h"

AppState create_app_state(const CreationContext& context) {
    AppState app(JobContext{std::make_shared<BusyFlag>(), context.redraw});
    app.game = load_game_slice();
    reload_startup(app.startup);
    app.reads_pc_facts = context.reads_pc_facts;
    if (app.reads_pc_facts) {  // the display, drives and kernel answers: a run without a window shows none
        recheck_readiness(app.pc_facts);
        app.pc_facts.windows_version = read_windows_version();
        read_pc_facts(app.pc_facts, app.game.folder);
    }
    init_cleaner(app.cleaner);
    app.is_admin = is_user_admin();
    app.just_updated = has_after_update(context.args);
    app.history = load_history();
    app.texts = std::make_shared<const Texts>(language_at_start());
    return app;
}

void start_background_readings(AppState& app, const CreationContext& context) {
    start_first_scan(app);
    if (!first_scan_pending(app.changes))
        start_probe(app.pc_facts, app.game.folder);  // the scan had no thread and ran here; else it follows the scan
    if (context.check_for_updates)
        start_updater(app.updater, app.jobs);
}
