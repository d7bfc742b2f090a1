#pragma once
// One running instance per user logon, through a named mutex.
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

// Creates the named mutex; while another instance holds it, retries `retries` times, pausing
// 250 ms in between. A mutex that cannot be created at all counts as the first instance.
InstanceResult take_instance_mutex(const std::string& name, int retries);

// Restores and activates the top-level window with exactly this title, if there is one.
void activate_window_titled(const std::string& title);
