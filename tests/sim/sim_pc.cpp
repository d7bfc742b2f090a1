#include "sim/sim_pc.h"

#include <mutex>

namespace {

struct SimPc {
    int changes = 0;
    int fail_at = 0;
    bool failed = false;  // the chosen change came and was refused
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
    reset_clock();
    reset_process_info();
    reset_environment();
    reset_windows_settings();
    reset_registry();
    reset_tools();
    reset_power_overlay();
    reset_disks();
    reset_display();
    reset_machine();
    reset_kernel();
    set_clipboard(std::nullopt);
    reset_folder_access();
    reset_startup_system();
    reset_network();
    reset_processes();
    reset_debug_output();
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

}  // namespace sim
