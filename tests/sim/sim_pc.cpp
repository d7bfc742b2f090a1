#include "sim/sim_pc.h"

#include <mutex>

#include "platform/clock.h"
#include "platform/process_info.h"

namespace {

struct SimPc {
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
