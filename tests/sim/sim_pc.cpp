#include "sim/sim_pc.h"

#include <cmath>
#include <mutex>

#include "platform/clock.h"
#include "platform/process_info.h"

namespace {

struct SimPc {
    int changes = 0;
    int fail_at = 0;
    bool failed = false;  // the chosen change came and was refused
    double clock = 1000.0;
    double unix_time = 1'765'791'005.0;  // 2025-12-15 09:30:05 UTC
    std::function<void(double)> pause_hook;
    std::vector<double> pauses;
    bool admin = true;
    std::optional<std::filesystem::path> executable = std::filesystem::path("C:/Zintra/ZintraBoost.exe");
};

std::mutex pc_mutex;
SimPc pc;

}  // namespace

namespace sim {

void reset() {
    {
        std::lock_guard<std::mutex> lock(pc_mutex);
        pc = SimPc{};
    }
    reset_registry();
    reset_tools();
    reset_disks();
    reset_network();
    reset_processes();
    reset_update_trace();
}

void fail_change_number(int n) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.fail_at = n == 0 ? 0 : pc.changes + n;
    pc.failed = false;
}

bool chosen_change_failed() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.failed;
}

thread_local bool inside_tool_run = false;

ToolRunScope::ToolRunScope() {
    inside_tool_run = true;
}

ToolRunScope::~ToolRunScope() {
    inside_tool_run = false;
}

bool change_fails() {
    if (inside_tool_run)
        return false;
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.changes++;
    if (pc.fail_at == 0 || pc.changes != pc.fail_at)
        return false;
    pc.failed = true;
    return true;
}

int changes_made() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.changes;
}

void set_clock(double seconds) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.clock = seconds;
}

void advance_clock(double seconds) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.clock += seconds;
}

void set_unix_time(std::int64_t seconds) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.unix_time = static_cast<double>(seconds);
}

void set_pause_hook(std::function<void(double)> hook) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.pause_hook = std::move(hook);
}

std::vector<double> pauses() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.pauses;
}

void set_admin(bool admin) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.admin = admin;
}

void set_executable_path(std::optional<std::filesystem::path> path) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    pc.executable = std::move(path);
}

}  // namespace sim

double monotonic_seconds() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.clock;
}

std::int64_t unix_time_seconds() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return static_cast<std::int64_t>(std::floor(pc.unix_time));
}

void pause_seconds(double seconds) {
    std::function<void(double)> hook;
    {
        std::lock_guard<std::mutex> lock(pc_mutex);
        pc.clock += seconds;
        pc.unix_time += seconds;
        pc.pauses.push_back(seconds);
        hook = pc.pause_hook;
    }
    if (hook)
        hook(seconds);
}

bool is_user_admin() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.admin;
}

std::optional<std::filesystem::path> executable_path() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.executable;
}
