#include "harness/test_app.h"

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "ui/tweak_actions.h"

AppState make_test_app(const HeadlessUi& ui, std::shared_ptr<RedrawSignal> redraw, std::vector<std::string> args) {
    CreationContext context;
    context.args = std::move(args);
    context.redraw = redraw;
    context.fonts = &ui.fonts();
    AppState app = create_app_state(context);
    start_background_readings(app, context);
    finish_first_scan(app);
    finish_probe(app);
    // Taking the results served the redraws the jobs asked for.
    if (redraw)
        (void)redraw->take_due(monotonic_seconds());
    return app;
}

void finish_first_scan(AppState& app) {
    for (int i = 0; i < 4000 && first_scan_pending(app.tweaks); i++) {
        collect_tweak_jobs(app);
        if (first_scan_pending(app.tweaks))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void finish_probe(AppState& app) {
    for (int i = 0; i < 4000 && app.pc_facts.probe.running(); i++) {
        collect_pc_facts(app.pc_facts);
        if (app.pc_facts.probe.running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void finish_engine_commands(HeadlessUi& ui, AppState& app) {
    for (int i = 0; i < 4000 && app.tweaks.commands.running(); i++) {
        ui.frame([&] { update(app); });
        if (app.tweaks.commands.running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
