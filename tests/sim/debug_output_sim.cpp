// The simulated debug output: every line is kept for the tests.
#include <mutex>

#include "platform/debug_output.h"
#include "sim/sim_pc.h"

namespace {

std::mutex output_mutex;
std::vector<std::string> lines;

// The lines that begin with `prefix`, without it.
std::vector<std::string> lines_after(const std::string& prefix) {
    std::lock_guard<std::mutex> lock(output_mutex);
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}

}  // namespace

namespace sim {

void reset_debug_output() {
    std::lock_guard<std::mutex> lock(output_mutex);
    lines.clear();
}

std::vector<std::string> update_trace() {
    return lines_after("ZintraBoost updater: ");
}

std::vector<std::string> status_trace() {
    return lines_after("ZintraBoost status: ");
}

}  // namespace sim

void write_debug_output(const std::string& line) {
    std::lock_guard<std::mutex> lock(output_mutex);
    lines.push_back(line);
}
