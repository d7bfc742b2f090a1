// The simulated restart: program starts and the end of the process are recorded, not done.
#include <mutex>

#include "sim/sim_pc.h"
#include "updater/relaunch.h"

namespace {

// Lives in this file's unnamed namespace, so it is a different mutex from the one of the same name
// in process_info_sim.cpp.
std::mutex process_mutex;
bool refuse_starts = false;
std::vector<sim::ProgramStart> starts;
// Empty until end_process_now() is called, which keeps an exit with code 0 apart from no exit.
std::optional<int> end_code;

}  // namespace

namespace sim {

void reset_processes() {
    std::lock_guard<std::mutex> lock(process_mutex);
    refuse_starts = false;
    starts.clear();
    end_code.reset();
}

void refuse_program_starts(bool refuse) {
    std::lock_guard<std::mutex> lock(process_mutex);
    refuse_starts = refuse;
}

std::vector<ProgramStart> started_programs() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return starts;
}

std::optional<int> process_end_code() {
    std::lock_guard<std::mutex> lock(process_mutex);
    return end_code;
}

}  // namespace sim

Status start_program_detached(const std::string& exe, const std::string& argument) {
    std::lock_guard<std::mutex> lock(process_mutex);
    // A refused start is not recorded, so started_programs() lists successful starts only.
    if (refuse_starts)
        return Status::failure("The system cannot find the file specified (os error 2)");
    starts.push_back({exe, argument});
    return Status::success();
}

// Unlike a real process end this returns, so the caller's following code still runs in a test; a
// second call replaces the code.
void end_process_now(int code) {
    std::lock_guard<std::mutex> lock(process_mutex);
    end_code = code;
}
