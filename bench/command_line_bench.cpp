// Benchmark: "Apply all recommended" through the command line against the same action clicked in
// the window, on the simulated PC with console tools that take 300 ms per start. Both start from
// the same fresh PC and include the first scan the action waits for. Prints each time, the tool
// starts and the ratio (the command line should take at most 1.1x the window).
#include <chrono>
#include <cstdio>

#include "app/app_start.h"
#include "app/engine_actions.h"
#include "app/headless.h"
#include "cli/cli_run.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "slow_tools.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::shared_ptr<SlowTools> fresh_pc() {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\bench\\AppData\\Roaming");
    sim::add_file("D:\\Games\\THE FINALS\\Discovery.exe");
    return install_slow_tools(std::chrono::milliseconds(300));
}

// The window: built as the program builds it, the first scan, then the click, until the action ends.
double window_run(int& starts) {
    const std::shared_ptr<SlowTools> tools = fresh_pc();
    HeadlessUi ui;
    const Clock::time_point start = Clock::now();
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    start_bulk_action(app, CommandKind::ApplyRecommended);
    finish_engine_commands(ui, app);
    const double took = seconds_since(start);
    starts = tools->starts;
    return took;
}

double command_line_run(int& starts, int& code) {
    const std::shared_ptr<SlowTools> tools = fresh_pc();
    const Clock::time_point start = Clock::now();
    code = command_line_main({"ZintraBoost.exe", "--apply-recommended"}, [](std::chrono::seconds) { return false; });
    const double took = seconds_since(start);
    starts = tools->starts;
    return took;
}

}  // namespace

int main() {
    int window_starts = 0, cli_starts = 0, code = 0;
    const double window = window_run(window_starts);
    const double cli = command_line_run(cli_starts, code);
    std::printf("window: first scan + Apply all recommended: %.2f s, %d tool starts\n", window, window_starts);
    std::printf("command line: --apply-recommended: %.2f s, %d tool starts, exit code %d\n", cli, cli_starts, code);
    std::printf("ratio command line / window: %.2f (budget 1.10)\n", cli / window);
    return 0;
}
