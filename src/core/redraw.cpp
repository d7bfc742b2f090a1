/*
 * Keeps a single pending redraw time, the earliest requested, under a mutex until take_due finds
 * it reached and clears it.
 */
#include "core/redraw.h"

#include "platform/clock.h"

RedrawSignal::RedrawSignal(std::function<void()> wake) : wake_(std::move(wake)) {}

void RedrawSignal::request() {
    request_at(monotonic_seconds());
}

void RedrawSignal::request_after(double seconds) {
    request_at(monotonic_seconds() + seconds);
}

void RedrawSignal::request_at(double when) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With 5.0 pending, 7.0 changes nothing and 3.0 replaces it.
        if (!deadline_ || when < *deadline_)
            deadline_ = when;
        else
            return;  // an earlier redraw is already pending: the loop's wait is short enough
    }
    // Runs after the lock is released, so a callback that uses this signal cannot deadlock on it.
    if (wake_)
        wake_();
}

std::optional<double> RedrawSignal::deadline() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deadline_;
}

bool RedrawSignal::take_due(double now) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!deadline_ || *deadline_ > now)
        return false;
    deadline_.reset();
    return true;
}
