// The simulated PC's threads: real threads, unless a test makes the system refuse them.
#include <atomic>
#include <thread>

#include "platform/threads.h"
#include "sim/sim_pc.h"

namespace {

std::atomic<bool> refusing{false};

}  // namespace

namespace sim {

void refuse_threads(bool refuse) {
    refusing = refuse;
}

}  // namespace sim

bool start_detached(std::function<void()> work) {
    if (refusing)
        return false;
    std::thread(std::move(work)).detach();
    return true;
}
