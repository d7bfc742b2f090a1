#pragma once
// What the updater publishes and what the top bar shows for it.
#include <mutex>
#include <string>

// Off: a build without a release key, whose updater never runs.
enum class UpdateState { Checking, UpToDate, Downloading, Ready, Failed, Off };

struct UpdateStatus {
    UpdateState state = UpdateState::Checking;
    std::string text;  // Downloading, Ready: the offered version; Failed: the message
};

// Shared between the updater thread and the frame; the lock is held for one copy or replacement.
class SharedUpdateStatus {
public:
    UpdateStatus get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return value_;
    }
    void set(UpdateStatus value) {
        std::lock_guard<std::mutex> lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    UpdateStatus value_;
};

// While checking, downloading or waiting to restart the window redraws every second.
bool needs_timed_redraw(const UpdateStatus& status);
