// Benchmark: a full tweak scan with a powercfg that takes 50 ms per start, against the simulated
// PC. Prints the scan's wall time divided by one powercfg call, and the processes it started.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "sim/sim_pc.h"
#include "tweaks/states.h"

int main() {
    using clock = std::chrono::steady_clock;
    sim::reset();
    std::atomic<int> starts{0};
    sim::set_tool("powercfg", [&](const std::vector<std::string>& args) {
        starts++;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (args[0] == "/getactivescheme")
            return CommandOutput{0, "Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)\r\n", ""};
        return CommandOutput{0, "Current AC Power Setting Index: 0x00000005\r\nCurrent DC Power Setting Index: 0x00000005\r\n", ""};
    });

    auto start = clock::now();
    (void)run_powercfg({"/getactivescheme"});
    const double one_call = std::chrono::duration<double, std::milli>(clock::now() - start).count();

    const std::vector<Tweak> tweaks = catalog();
    const Backup backup;
    const std::optional<std::string> no_game;
    const int runs = 5;
    double total = 0;
    starts = 0;
    for (int i = 0; i < runs; i++) {
        start = clock::now();
        (void)scan_all(tweaks, backup, no_game);
        total += std::chrono::duration<double, std::milli>(clock::now() - start).count();
    }
    const double scan = total / runs;
    std::printf("one powercfg call: %.1f ms\n", one_call);
    std::printf("scan_all: %.1f ms = %.2f powercfg calls (target <= 2)\n", scan, scan / one_call);
    std::printf("processes started per scan: %.1f (before sharing and prefetching: up to 9, one after another)\n",
                static_cast<double>(starts.load()) / runs);
    return 0;
}
