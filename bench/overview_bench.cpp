// Benchmark: the CPU cost of one frame with the Overview tab selected, on a rich simulated PC
// (ten adapters, five drives, forty startup apps, every kind of tweak state), drawn headless. The
// frame includes the live readings it takes again each time. Prints the CPU time per frame and how
// many console tools the frames started (they must start none). Then the time "Scan again" holds
// the window's thread when every console tool takes 50 ms to start and answer.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"

namespace {

const std::string CLASS_KEY = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}\\000";

void seed_rich_pc() {
    sim::reset();
    (void)write_value(RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                      RegValue::Str("AMD Ryzen 9 7950X3D 16-Core Processor"));
    for (int index = 0; index < 10; index++) {
        const std::string key = CLASS_KEY + std::to_string(index);
        (void)write_value(RegRoot::HKLM, key, "DriverDesc", RegValue::Str("Adapter " + std::to_string(index)));
        (void)write_value(RegRoot::HKLM, key, "DriverVersion", RegValue::Str("32.0.15.6094"));
        (void)write_value(RegRoot::HKLM, key, "DriverDate", RegValue::Str(std::to_string(index + 1) + "-5-2026"));
    }
    for (int app = 0; app < 40; app++)
        (void)write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                          "App " + std::to_string(app), RegValue::Str("C:\\Apps\\app.exe --tray"));
    for (char letter : std::string("CDEFG"))
        sim::set_disk(letter, DiskBytes{100ull << 30, 1000ull << 30});
    sim::set_display(DisplayMode{2560, 1440, 120}, {{2560, 1440, 144}});
    sim::set_logical_processors(32);
    sim::set_power_status(PowerStatus{0, 1});
    sim::set_installed_memory(12ull << 30);
}

double cpu_seconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main() {
    seed_rich_pc();
    HeadlessUi ui(ImVec2(1000.0f, 1400.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    // Every kind of state, so that all five groups are drawn.
    std::vector<TweakState>& states = app.tweaks.engine.states;
    for (size_t i = 0; i < states.size(); i++)
        states[i] = static_cast<TweakState>(i % 4);
    app.selected_tab = Tab::Overview;
    for (int i = 0; i < 50; i++)  // warm-up: fonts, tables
        ui.frame([&] { update(app, ui.fonts()); });

    sim::clear_tool_calls();
    constexpr int FRAMES = 2000;
    const double cpu_start = cpu_seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++)
        ui.frame([&] { update(app, ui.fonts()); });
    const double cpu_us = (cpu_seconds() - cpu_start) / FRAMES * 1e6;
    const double wall_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall_start).count() / FRAMES;
    std::printf("Overview frame on a rich simulated PC (%zu labels drawn): %.0f us CPU per frame (%.0f us wall), "
                "%d frames\n",
                ui.labels().size(), cpu_us, wall_us, FRAMES);
    const size_t tools_in_frames = sim::tool_calls().size();
    std::printf("console tools started by those frames: %zu\n", tools_in_frames);

    sim::set_before_tool_run([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    sim::clear_tool_calls();
    const auto scan_start = std::chrono::steady_clock::now();
    scan_again(app);
    const double scan_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - scan_start).count();
    finish_engine_commands(ui, app);
    std::printf("Scan again with 50 ms console tools: %.0f ms on the window's thread (%zu tools started in the "
                "background: the tweak scan and the probe)\n",
                scan_ms, sim::tool_calls().size());
    finish_probe(app);
    return tools_in_frames == 0 ? 0 : 1;
}
