#include "sim/sim_pc.h"

#include <mutex>

#include "platform/clock.h"
#include "platform/process_info.h"

namespace {

struct SimPc {
    int changes = 0;
    int fail_at = 0;
    bool failed = false;  // the chosen change came and was refused
    double clock = 1000.0;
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
    reset_display();
    reset_machine();
    reset_kernel();
    set_clipboard(std::nullopt);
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

bool is_user_admin() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.admin;
}

std::optional<std::filesystem::path> executable_path() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.executable;
}
