// The simulated Application log: the events written, in order; it can be made to refuse them.
#include <mutex>
#include <optional>
#include <vector>

#include "entry/event_log.h"
#include "sim/sim_pc.h"

namespace {

std::mutex log_mutex;
std::vector<LogEvent> events;
std::optional<std::string> refusal;

}  // namespace

namespace sim {

void reset_event_log() {
    std::lock_guard<std::mutex> lock(log_mutex);
    events.clear();
    refusal.reset();
}

void refuse_log_events(std::optional<std::string> error) {
    std::lock_guard<std::mutex> lock(log_mutex);
    refusal = std::move(error);
}

std::vector<LogEvent> logged_events() {
    std::lock_guard<std::mutex> lock(log_mutex);
    return events;
}

}  // namespace sim

Status write_log_event(const LogEvent& event) {
    std::lock_guard<std::mutex> lock(log_mutex);
    if (refusal)
        return Status::failure(*refusal);
    events.push_back(event);
    return Status::success();
}
