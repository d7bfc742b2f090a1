// The simulated PC's threads: real threads, unless a test makes the system refuse them.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/threads.h"
#include "sim/sim_pc.h"

namespace {

std::atomic<bool> refusing{false};
std::atomic<int> running{0};

}  // namespace

namespace sim {

void refuse_threads(bool refuse) {
    refusing = refuse;
}

bool wait_for_threads(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running > 0) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace sim

bool start_detached(std::function<void()> work) {
    if (refusing)
        return false;
    running++;
    std::thread([work = std::move(work)] {
        work();
        running--;
    }).detach();
    return true;
}
