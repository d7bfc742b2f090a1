// The simulated single-instance mutexes: owned by another instance until a set time, or by this
// one's lock while it lives.
#include <map>
#include <mutex>

#include "entry/single_instance.h"
#include "platform/clock.h"
#include "sim/sim_pc.h"

namespace {

// An entry outlives its own end: once freed_at has passed it stays in the map but counts as free.
// With ours set, freed_at is not looked at.
struct Owner {
    bool ours = false;
    std::optional<double> freed_at;  // monotonic seconds; none: never freed
};

std::mutex owners_mutex;
std::map<std::string, Owner> owners;

class SimLock : public InstanceLock {
public:
    explicit SimLock(std::string name) : name_(std::move(name)) {}
    // take_within makes the entry before the lock object exists; here it goes again. After
    // reset_instance_mutexes the erase finds nothing.
    ~SimLock() override {
        std::lock_guard<std::mutex> lock(owners_mutex);
        owners.erase(name_);
    }

private:
    std::string name_;
};

// Waits up to `timeout` for another owner to let go, as the clock sees it, then takes the mutex.
InstanceResult take_within(const std::string& name, std::chrono::milliseconds timeout) {
    double wait = 0;
    {
        std::lock_guard<std::mutex> lock(owners_mutex);
        auto found = owners.find(name);
        if (found != owners.end()) {
            const double limit = static_cast<double>(timeout.count()) / 1000.0;
            const Owner owner = found->second;
            // With freed_at 0.3 s ahead, a 500 ms timeout takes the mutex and moves the clock on
            // 0.3 s, while a 200 ms timeout fails after 0.2 s. A mutex this process already holds
            // fails at once, with wait still 0.
            if (owner.ours || !owner.freed_at || *owner.freed_at - monotonic_seconds() > limit) {
                if (!owner.ours)
                    wait = limit;
                sim::advance_clock(wait);
                return InstanceResult{};
            }
            wait = std::max(0.0, *owner.freed_at - monotonic_seconds());
        }
        // Recorded under the same hold of owners_mutex as the check above, so two threads cannot
        // both find the name free and take it.
        owners[name] = Owner{true, std::nullopt};
    }
    sim::advance_clock(wait);
    InstanceResult result;
    result.first = true;
    result.lock = std::make_unique<SimLock>(name);
    return result;
}

}  // namespace

namespace sim {

void reset_instance_mutexes() {
    std::lock_guard<std::mutex> lock(owners_mutex);
    owners.clear();
}

void hold_instance_mutex(const std::string& name, std::optional<std::chrono::milliseconds> freed_after) {
    std::lock_guard<std::mutex> lock(owners_mutex);
    Owner owner;
    if (freed_after)
        owner.freed_at = monotonic_seconds() + static_cast<double>(freed_after->count()) / 1000.0;
    owners[name] = owner;
}

bool instance_mutex_held(const std::string& name) {
    std::lock_guard<std::mutex> lock(owners_mutex);
    auto found = owners.find(name);
    // Nothing removes an expired entry, so a freed_at in the past has to be compared with the
    // clock here.
    return found != owners.end() && (found->second.ours || !found->second.freed_at ||
                                     *found->second.freed_at > monotonic_seconds());
}

}  // namespace sim

// The retries become one timeout of the same total length; with 0 retries only a mutex that is
// already free can be taken.
InstanceResult take_instance_mutex(const std::string& name, int retries) {
    return take_within(name, retries * MUTEX_RETRY_PAUSE);
}

InstanceResult wait_for_instance_mutex(const std::string& name, std::chrono::milliseconds timeout) {
    return take_within(name, timeout);
}
