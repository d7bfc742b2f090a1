/*
 * Builds an application state for tests and brings its background jobs to rest by polling: each
 * wait collects finished results on the calling thread and sleeps briefly while work remains. The
 * waits end silently when their tries run out, so a caller that must know checks the state itself.
 */
#include "harness/test_app.h"

#include <chrono>
#include <thread>

#include "imgui.h"
#include "platform/clock.h"
#include "ui/style.h"
#include "app/engine_actions.h"

AppState make_test_app(const HeadlessUi& ui, std::shared_ptr<RedrawSignal> redraw, std::vector<std::string> args) {
    CreationContext context;
    context.args = std::move(args);
    // Copied, not moved, because the signal is needed again after the jobs have ended.
    context.redraw = redraw;
    apply_style(ImGui::GetStyle());
    // Multiplies the sizes already in the style, so it has to follow apply_style.
    ImGui::GetStyle().ScaleAllSizes(ui.fonts().scale);
    AppState app = create_app_state(context);
    start_background_readings(app, context);
    finish_first_scan(app);
    finish_probe(app);
    finish_previews(app);
    // Taking the results served the redraws the jobs asked for.
    if (redraw)
        (void)redraw->take_due(monotonic_seconds());
    return app;
}

void finish_first_scan(AppState& app) {
    // 4000 tries with 5 ms of sleep make the 20 seconds; the second check skips the sleep once the
    // result is taken.
    for (int i = 0; i < 4000 && first_scan_pending(app.changes); i++) {
        collect_tweak_jobs(app);
        if (first_scan_pending(app.changes))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void finish_probe(AppState& app) {
    for (int i = 0; i < 4000 && app.pc_facts.probe.in_flight(); i++) {
        collect_pc_facts(app.pc_facts);
        if (app.pc_facts.probe.in_flight())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void finish_previews(AppState& app) {
    // A preview that is due but not yet started counts as busy too, or the wait could end before
    // its job begins.
    const auto busy = [&app] { return app.tweaks.preview_due || app.tweaks.preview_job.in_flight(); };
    for (int i = 0; i < 4000 && busy(); i++) {
        collect_tweak_jobs(app);
        if (busy())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void finish_engine_commands(HeadlessUi& ui, AppState& app) {
    const auto busy = [&app] {
        return app.changes.commands.in_flight() || app.tweaks.preview_due || app.tweaks.preview_job.in_flight();
    };
    // Whole frames are drawn here, so update itself takes the results and the items on screen
    // match them. With nothing running, no frame is drawn.
    for (int i = 0; i < 4000 && busy(); i++) {
        ui.frame([&] { update(app, ui.fonts()); });
        if (busy())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string tab_label(Tab tab) {
    return Texts(english()).text(tab_text_id(tab));
}
