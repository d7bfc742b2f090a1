// Benchmark: the tweak engine against the simulated PC with console tools that take 50 ms per
// start, as a slow PC does. Prints a full scan's wall time against one powercfg call, and for
// "Apply all recommended" and "Revert everything" over the whole catalog the total time, the
// process starts and the longest frame of the window's thread while the action runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "slow_tools.h"
#include "sim/sim_pc.h"
#include "tweaks/bulk.h"
#include "app/app_start.h"
#include "app/engine_actions.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\bench\\AppData\\Roaming");
    sim::add_file("D:\\Games\\THE FINALS\\Discovery.exe");
    const std::shared_ptr<SlowTools> tools = install_slow_tools(std::chrono::milliseconds(50));
    std::atomic<int>& starts = tools->starts;

    auto start = Clock::now();
    (void)run_powercfg({"/getactivescheme"});
    const double one_call = ms_since(start);

    TweakEngine engine;
    engine.catalog = catalog();
    std::optional<std::string> game = std::string("D:\\Games\\THE FINALS");

    const int runs = 5;
    starts = 0;
    start = Clock::now();
    for (int i = 0; i < runs; i++)
        engine.states = scan_all(engine.catalog, engine.backup, game, false);
    const double scan = ms_since(start) / runs;
    std::printf("one powercfg call: %.1f ms\n", one_call);
    std::printf("scan_all: %.1f ms = %.2f powercfg calls (target <= 2); processes per scan: %.1f (up to 9 before)\n",
                scan, scan / one_call, static_cast<double>(starts.load()) / runs);

    // The bulk actions as the window runs them: the click starts a job and the window's thread
    // keeps drawing frames meanwhile. The longest frame is how long the window stops answering.
    HeadlessUi ui(ImVec2(900.0f, 4000.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());  // the start-up probe has ended
    app.game.folder = game;
    app.selected_tab = Tab::Boost;
    for (CommandKind kind : {CommandKind::ApplyRecommended, CommandKind::RevertAll}) {
        starts = 0;
        int frames = 0;
        double longest = 0.0;
        start = Clock::now();
        start_bulk_action(app, kind);
        do {
            const Clock::time_point frame_start = Clock::now();
            ui.frame([&] { update(app, ui.fonts()); });
            longest = std::max(longest, ms_since(frame_start));
            frames++;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (app.changes.commands.in_flight());
        std::printf("%s: %.0f ms, %d processes, %d frames, longest frame %.1f ms (target < 50) (%s)\n",
                    kind == CommandKind::ApplyRecommended ? "Apply all recommended" : "Revert everything",
                    ms_since(start), starts.load(), frames, longest, app.status ? app.status->text.c_str() : "");
    }
    return 0;
}
