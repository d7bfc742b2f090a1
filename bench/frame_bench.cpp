// Benchmark: how long the window's thread is held by a click that changes the tweak engine, with
// console tools that take 300 ms per start, as PowerShell does on a slow PC. Clicks every switch
// of the Boost tab, "Scan again" on the Overview and the game-folder buttons of THE FINALS tab
// through the real views, draws frames until the action has ended, and prints the longest frame
// of each click (target: under 50 ms).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "slow_tools.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Measure {
    double longest = 0.0;
    int frames = 0;
};

class Bench {
public:
    Bench(HeadlessUi& ui, AppState& app) : ui_(ui), app_(app) {}

    // One frame of the window, timed.
    void draw() {
        const Clock::time_point start = Clock::now();
        update(app_, ui_.fonts());
        measure_.longest = std::max(measure_.longest, ms_since(start));
        measure_.frames++;
    }

    // Clicks the widget, then draws frames until no action works on the tweak engine; prints the
    // longest frame of the whole run.
    void click(const std::string& label, const std::string& name, std::atomic<int>& starts) {
        ui_.frame([&] { update(app_, ui_.fonts()); });  // laid out, nothing measured yet
        measure_ = Measure{};
        starts = 0;
        const Clock::time_point start = Clock::now();
        const auto draw_timed = [&] { draw(); };
        if (!ui_.click(label, draw_timed)) {
            std::printf("%-28s not drawn\n", name.c_str());
            return;
        }
        for (int i = 0; i < 20000 && !switches_enabled(app_.changes); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ui_.frame(draw_timed);
        }
        ui_.frame(draw_timed);  // the frame that takes the last result
        std::printf("%-28s longest frame %7.1f ms (target < 50), %3d frames, %2d tool starts, %6.0f ms in all: %s\n",
                    name.c_str(), measure_.longest, measure_.frames, starts.load(), ms_since(start),
                    app_.status ? app_.status->text.c_str() : "");
    }

private:
    HeadlessUi& ui_;
    AppState& app_;
    Measure measure_;
};

}  // namespace

int main() {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\bench\\AppData\\Roaming");
    const std::string game = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\THE FINALS";
    sim::add_file(game + "\\Discovery.exe");
    sim::add_file("C:\\Program Files (x86)\\EasyAntiCheat_EOS\\EasyAntiCheat_EOS.exe");

    HeadlessUi ui(ImVec2(900.0f, 4000.0f));  // tall enough to show every row
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());  // with fast tools

    const std::shared_ptr<SlowTools> tools = install_slow_tools(std::chrono::milliseconds(300));
    std::atomic<int>& starts = tools->starts;

    Bench bench(ui, app);
    app.selected_tab = Tab::Boost;
    const std::vector<Tweak> tweaks = app.tweaks.engine.catalog;  // a finished command replaces the engine
    for (const Tweak& tweak : tweaks)
        bench.click(tweak.id, "switch " + tweak.id, starts);

    app.selected_tab = Tab::Overview;
    bench.click("Scan again", "Scan again", starts);

    app.selected_tab = Tab::TheFinals;
    app.game.folder_input = game;
    bench.click("Use this", "Use this", starts);
    bench.click("Search again", "Search again", starts);
    finish_probe(app);  // "Scan again" started one
    return 0;
}
