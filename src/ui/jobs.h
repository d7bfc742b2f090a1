#pragma once
// Background jobs: each runs on a detached thread with copies of its inputs and hands its result
// back through one lock-guarded slot, then asks the window to redraw.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/result.h"
#include "ui/redraw.h"

// A value holder shared by one job and the frame. put replaces, take empties.
template <class T>
class ResultSlot {
public:
    void put(T value) {
        std::lock_guard<std::mutex> lock(mutex_);
        value_ = std::move(value);
    }
    std::optional<T> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<T> out = std::move(value_);
        value_.reset();
        return out;
    }

private:
    std::mutex mutex_;
    std::optional<T> value_;
};

// Set by the frame while a cleaning run or a restore point is running; the updater's restart waits.
struct BusyFlag {
    std::atomic<bool> value{false};
};

// Set by "Check for updates"; the updater reads and clears it in one exchange.
struct CheckNowFlag {
    std::atomic<bool> value{false};
};

// Runs `work` on a new detached thread. False when the system refused to create the thread;
// the caller then clears its guard and reports that.
bool start_detached(std::function<void()> work);

// Runs `work` on its own thread, puts its result into `slot` and asks for a redraw.
template <class T, class Work>
bool start_job(std::shared_ptr<ResultSlot<T>> slot, std::shared_ptr<RedrawSignal> redraw, Work work) {
    return start_detached([slot = std::move(slot), redraw = std::move(redraw), work = std::move(work)]() mutable {
        slot->put(work());
        redraw->request();
    });
}
