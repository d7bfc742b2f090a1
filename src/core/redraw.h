#pragma once
// Redraw requests: the window draws a frame only on input or when someone asked for one.
// Any thread may ask; the window's event loop reads the earliest pending time.
#include <functional>
#include <mutex>
#include <optional>

class RedrawSignal {
public:
    // `wake` interrupts the event loop's wait (the window posts itself a message); it must be
    // callable from any thread.
    explicit RedrawSignal(std::function<void()> wake = {});

    void request();                       // draw as soon as possible
    void request_after(double seconds);   // draw once `seconds` from now have passed

    // Event loop side: the earliest pending redraw (monotonic seconds), if any.
    std::optional<double> deadline() const;
    // Event loop side: true and cleared when the pending redraw is due at `now`.
    bool take_due(double now);

private:
    void request_at(double when);

    mutable std::mutex mutex_;
    std::optional<double> deadline_;
    std::function<void()> wake_;
};
