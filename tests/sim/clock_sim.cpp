// The simulated clocks: they move only when a test moves them or the program pauses.
#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "sim/sim_pc.h"

namespace {

std::mutex clock_mutex;
double clock_now = 1000.0;
double unix_time = 1'765'791'005.0;  // 2025-12-15 09:30:05 UTC
std::function<void(double)> pause_hook;
std::vector<double> pause_log;

}  // namespace

namespace sim {

void reset_clock() {
    std::lock_guard<std::mutex> lock(clock_mutex);
    clock_now = 1000.0;
    unix_time = 1'765'791'005.0;
    pause_hook = nullptr;
    pause_log.clear();
}

void set_clock(double seconds) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    clock_now = seconds;
}

void advance_clock(double seconds) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    clock_now += seconds;
}

void set_unix_time(std::int64_t seconds) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    unix_time = static_cast<double>(seconds);
}

void set_pause_hook(std::function<void(double)> hook) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    pause_hook = std::move(hook);
}

std::vector<double> pauses() {
    std::lock_guard<std::mutex> lock(clock_mutex);
    return pause_log;
}

}  // namespace sim

double monotonic_seconds() {
    std::lock_guard<std::mutex> lock(clock_mutex);
    return clock_now;
}

std::int64_t unix_time_seconds() {
    std::lock_guard<std::mutex> lock(clock_mutex);
    return static_cast<std::int64_t>(std::floor(unix_time));
}

void pause_seconds(double seconds) {
    std::function<void(double)> hook;
    {
        std::lock_guard<std::mutex> lock(clock_mutex);
        clock_now += seconds;
        unix_time += seconds;
        pause_log.push_back(seconds);
        hook = pause_hook;
    }
    if (hook)
        hook(seconds);
}
