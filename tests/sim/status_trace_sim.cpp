// The simulated debug output: the updater's lines are kept for the tests.
#include <mutex>

#include "sim/sim_pc.h"
#include "updater/status_trace.h"

namespace {

std::mutex trace_mutex;
std::vector<std::string> lines;

}  // namespace

namespace sim {

void reset_update_trace() {
    std::lock_guard<std::mutex> lock(trace_mutex);
    lines.clear();
}

std::vector<std::string> update_trace() {
    std::lock_guard<std::mutex> lock(trace_mutex);
    return lines;
}

}  // namespace sim

void trace_update_status(const std::string& line) {
    std::lock_guard<std::mutex> lock(trace_mutex);
    lines.push_back(line);
}
