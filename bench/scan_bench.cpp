// Benchmark: the tweak engine against the simulated PC with console tools that take 50 ms per
// start, as a slow PC does. Prints a full scan's wall time against one powercfg call, and the time
// and process starts of "Apply all recommended" and "Revert everything" over the whole catalog:
// these run in the frame of the click, so they show how long the window can freeze.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "sim/sim_pc.h"
#include "tweaks/bulk.h"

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
    std::atomic<int> starts{0};
    std::mutex model_mutex;
    PowercfgModel powercfg(PowercfgModel::fresh_state());
    const auto slow = [&] {
        starts++;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    sim::set_tool("powercfg", [&](const std::vector<std::string>& args) {
        slow();
        std::lock_guard<std::mutex> lock(model_mutex);
        const PowercfgOutput out = powercfg.run(args);
        return CommandOutput{out.exit_code, out.out, out.err};
    });
    sim::set_tool("powershell", [&](const std::vector<std::string>& args) {
        slow();
        const PowershellOutput out = run_powershell_script(args.back(), PowershellConfig{});
        return CommandOutput{out.exit_code, out.out, out.err};
    });

    auto start = Clock::now();
    (void)run_powercfg({"/getactivescheme"});
    const double one_call = ms_since(start);

    const std::vector<Tweak> tweaks = catalog();
    Backup backup;
    std::optional<std::string> game = std::string("D:\\Games\\THE FINALS");
    std::vector<TweakState> states;
    double scan_time = 0;
    bool restart = false;

    const int runs = 5;
    starts = 0;
    start = Clock::now();
    for (int i = 0; i < runs; i++)
        states = scan_all(tweaks, backup, game);
    const double scan = ms_since(start) / runs;
    std::printf("one powercfg call: %.1f ms\n", one_call);
    std::printf("scan_all: %.1f ms = %.2f powercfg calls (target <= 2); processes per scan: %.1f (up to 9 before)\n",
                scan, scan / one_call, static_cast<double>(starts.load()) / runs);

    TweakSession session{tweaks, states, scan_time, backup, game, restart, nullptr};
    starts = 0;
    start = Clock::now();
    const Outcome applied = apply_recommended(session);
    std::printf("apply_recommended: %.0f ms, %d processes (%s)\n", ms_since(start), starts.load(), applied.text.c_str());
    starts = 0;
    start = Clock::now();
    const Outcome reverted = revert_all(session);
    std::printf("revert_all: %.0f ms, %d processes (%s)\n", ms_since(start), starts.load(), reverted.text.c_str());
    return 0;
}
