// The simulated clock: it moves only when a test moves it.
#include <mutex>

#include "platform/clock.h"
#include "sim/sim_pc.h"

namespace {

std::mutex clock_mutex;
double clock_now = 1000.0;

}  // namespace

namespace sim {

void reset_clock() {
    set_clock(1000.0);
}

void set_clock(double seconds) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    clock_now = seconds;
}

void advance_clock(double seconds) {
    std::lock_guard<std::mutex> lock(clock_mutex);
    clock_now += seconds;
}

}  // namespace sim

double monotonic_seconds() {
    std::lock_guard<std::mutex> lock(clock_mutex);
    return clock_now;
}
