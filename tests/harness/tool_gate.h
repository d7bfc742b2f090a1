#pragma once
// Holds console tools of the simulated PC at their start, so that a test can look at the window
// while a job waits for Windows.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "sim/sim_pc.h"

// Holds every console tool at its start until opened, and counts the tools waiting there. The
// state is shared with the hook, so that a tool still waking up after a failed assertion has ended
// the test finds it alive.
class ToolGate {
public:
    ToolGate() {
        sim::set_before_tool_run([state = state_] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->waiting++;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->open; });
        });
    }
    ~ToolGate() {
        open();
        sim::set_before_tool_run({});
    }
    bool wait_for_a_tool() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state_->waiting > 0; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int waiting = 0;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
