// The simulated process: elevated at boot, started from C:\\Zintra\\ZintraBoost.exe.
#include <mutex>

#include "platform/process_info.h"
#include "sim/sim_pc.h"

namespace {

// The initialisers are the boot state; reset_process_info() assigns a fresh SimProcess.
struct SimProcess {
    bool admin = true;
    // Forward slashes separate folders for std::filesystem on every host, whereas on a POSIX host
    // a backslash would be part of the file name and parent_path() would not find the folder.
    std::optional<std::filesystem::path> executable = std::filesystem::path("C:/Zintra/ZintraBoost.exe");
    std::optional<std::string> user_sid = std::string("S-1-5-21-1004336348-1177238915-682003330-1001");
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

void set_process_user_sid(std::optional<std::string> sid) {
    std::lock_guard<std::mutex> lock(process_mutex);
    process.user_sid = std::move(sid);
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

std::optional<std::string> process_user_sid() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return process.user_sid;
}

// The list holds the program's name alone, so the simulated process is started without arguments.
// It follows set_executable_path(), and falls back to a bare file name when the path is set to
// nothing, so element 0 exists either way.
std::vector<std::string> command_line_args() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return {process.executable ? process.executable->string() : std::string("ZintraBoost.exe")};
}
