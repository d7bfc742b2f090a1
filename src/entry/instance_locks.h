#pragma once
// The two rules every start takes: one instance per logon (the window comes to the front), and one
// instance that changes settings per PC, so that a deployment tool's run as the system account never
// changes Windows beside a player's open window.
#include <chrono>

#include "entry/single_instance.h"

struct InstanceLocks {
    InstanceResult session;
    InstanceResult machine;
    bool first() const { return session.first && machine.first; }
};

// Both rules, each retried `retries` times (program_start.h), the logon's first.
InstanceLocks take_instance_locks(int retries);

// Both rules for a run without a window, waiting up to `wait` in all while another instance holds
// either; no wait tries each once.
InstanceLocks wait_for_instance_locks(std::chrono::seconds wait);
