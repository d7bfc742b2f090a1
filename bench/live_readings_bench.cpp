// Benchmark: one set of live readings (CPU name, the X3D test, threads, battery, RAM, local date),
// which the system check takes again on every frame it draws, on a rich simulated PC: a registry
// with thousands of keys and values, ten adapters and several drives. Prints the cost of one
// reading and how many console tools it started (it must start none).
#include <chrono>
#include <cstdio>
#include <string>

#include "sim/sim_pc.h"
#include "cpu/cpu.h"
#include "sysfacts/live_readings.h"

namespace {

using Clock = std::chrono::steady_clock;

void seed_rich_pc() {
    sim::reset();
    (void)write_value(RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                      RegValue::Str("AMD Ryzen 9 7950X3D 16-Core Processor           "));
    for (int cpu = 1; cpu < 32; cpu++)
        (void)write_value(RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\" + std::to_string(cpu),
                          "ProcessorNameString", RegValue::Str("AMD Ryzen 9 7950X3D 16-Core Processor"));
    for (int key = 0; key < 2000; key++)
        for (int value = 0; value < 5; value++)
            (void)write_value(RegRoot::HKLM, "SOFTWARE\\Bench\\Key" + std::to_string(key), "Value" + std::to_string(value),
                              RegValue::Dword(static_cast<std::uint32_t>(value)));
    for (int index = 0; index < 10; index++)
        (void)write_value(RegRoot::HKLM,
                          "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}\\000" +
                              std::to_string(index),
                          "DriverDesc", RegValue::Str("Adapter " + std::to_string(index)));
    for (char letter : std::string("CDEFG"))
        sim::set_disk(letter, DiskBytes{100ull << 30, 1000ull << 30});
    sim::set_logical_processors(32);
    sim::set_power_status(PowerStatus{0, 1});
    sim::set_installed_memory(64ull << 30);
}

}  // namespace

int main() {
    seed_rich_pc();
    sim::clear_tool_calls();
    constexpr int ROUNDS = 20000;
    read_live_readings();  // warm-up
    const Clock::time_point start = Clock::now();
    std::size_t checksum = 0;
    for (int i = 0; i < ROUNDS; i++) {
        const LiveReadings live = read_live_readings();
        checksum += live.cpu_name.size() + live.threads + (live.on_battery ? 1 : 0);
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / ROUNDS;
    std::printf("live readings on a rich simulated PC: %.0f ns per reading (%.2f us), %d rounds\n", ns, ns / 1000.0,
                ROUNDS);
    const Clock::time_point name_start = Clock::now();
    for (int i = 0; i < ROUNDS; i++)
        checksum += read_cpu_name().size();
    const double name_ns = std::chrono::duration<double, std::nano>(Clock::now() - name_start).count() / ROUNDS;
    std::printf("of which the one registry read of the CPU name: %.0f ns\n", name_ns);
    std::printf("console tools started by the readings: %zu\n", sim::tool_calls().size());
    std::printf("(checksum %zu)\n", checksum);
    return 0;
}
