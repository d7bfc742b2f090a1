// The simulated process: elevated at boot, started from C:\\Zintra\\ZintraBoost.exe.
#include <mutex>

#include "platform/process_info.h"
#include "sim/sim_pc.h"

namespace {

struct SimProcess {
    bool admin = true;
    std::optional<std::filesystem::path> executable = std::filesystem::path("C:/Zintra/ZintraBoost.exe");
};

std::mutex process_mutex;
SimProcess process;

}  // namespace

namespace sim {

void reset_process_info() {
    std::lock_guard<std::mutex> lock(process_mutex);
    process = SimProcess{};
}

void set_admin(bool admin) {
    std::lock_guard<std::mutex> lock(process_mutex);
    process.admin = admin;
}

void set_executable_path(std::optional<std::filesystem::path> path) {
    std::lock_guard<std::mutex> lock(process_mutex);
    process.executable = std::move(path);
}

}  // namespace sim

bool is_user_admin() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return process.admin;
}

std::optional<std::filesystem::path> executable_path() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return process.executable;
}
