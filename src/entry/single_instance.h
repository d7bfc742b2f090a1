#pragma once
// One running instance per user logon, through a named mutex.
#include <chrono>
#include <memory>
#include <string>

// Holds the instance mutex for as long as it lives (the whole process, in practice).
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

struct InstanceResult {
    bool first = false;                   // false: another instance holds the mutex
    std::unique_ptr<InstanceLock> lock;   // present for the first instance
};

inline constexpr std::chrono::milliseconds MUTEX_RETRY_PAUSE{250};

// Creates the named mutex; while another instance holds it, retries `retries` times, pausing
// MUTEX_RETRY_PAUSE in between. A mutex that cannot be created at all counts as the first instance.
// The first instance owns the mutex, so that a later one can wait on it.
InstanceResult take_instance_mutex(const std::string& name, int retries);

// Takes the mutex, waiting up to `timeout` on it while another instance owns it (a wait on the
// mutex itself: it ends as soon as the owner releases it or ends). A mutex that cannot be created
// at all counts as the first instance.
InstanceResult wait_for_instance_mutex(const std::string& name, std::chrono::milliseconds timeout);

// Restores and activates the top-level window with exactly this title, if there is one; false when
// there is none.
bool activate_window_titled(const std::string& title);
