/*
 * Takes the logon's mutex and then the machine's, by retries or by a timed wait; the machine's is
 * not tried unless the logon's succeeded.
 */
#include "entry/instance_locks.h"

#include <algorithm>

#include "app_info.h"
#include "platform/clock.h"

InstanceLocks take_instance_locks(int retries) {
    InstanceLocks locks;
    locks.session = take_instance_mutex(INSTANCE_MUTEX_NAME, retries);
    if (locks.session.first)
        locks.machine = take_instance_mutex(MACHINE_MUTEX_NAME, retries);
    return locks;
}

InstanceLocks wait_for_instance_locks(std::chrono::seconds wait) {
    if (wait.count() <= 0)
        return take_instance_locks(0);
    // One deadline for both: the machine's rule gets what the wait for the logon's left over.
    const double deadline = monotonic_seconds() + static_cast<double>(wait.count());
    InstanceLocks locks;
    locks.session = wait_for_instance_mutex(INSTANCE_MUTEX_NAME, wait);
    if (!locks.session.first)
        return locks;
    // If 4 of 10 seconds went on the logon's mutex, about 6000 ms remain. The floor of zero keeps
    // an overrun from giving a negative timeout; the machine's mutex is then still tried once.
    const double left = std::max(0.0, deadline - monotonic_seconds());
    const std::chrono::milliseconds rest(static_cast<long long>(left * 1000));
    locks.machine = wait_for_instance_mutex(MACHINE_MUTEX_NAME, rest);
    return locks;
}
