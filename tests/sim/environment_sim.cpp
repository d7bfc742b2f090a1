// The simulated environment variables (none at boot) and local clock.
#include <map>
#include <mutex>

#include "platform/environment.h"
#include "sim/sim_pc.h"

namespace {

// Holds the environment variables and the local time that the program reads, both guarded by
// environment_mutex. Tests change them through the sim functions, and a reset brings back no
// variables and the fixed starting time.
struct SimEnvironment {
    std::map<std::string, std::string> variables;
    LocalTime now{2026, 12, 15, 9, 30, 5};
};

std::mutex environment_mutex;
SimEnvironment environment;

}  // namespace

namespace sim {

void reset_environment() {
    std::lock_guard<std::mutex> lock(environment_mutex);
    environment = SimEnvironment{};
}

// No value removes the variable, while an empty string leaves it set, so environment_variable can
// tell the two apart.
void set_environment(const std::string& name, std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(environment_mutex);
    if (value)
        environment.variables[name] = *value;
    else
        environment.variables.erase(name);
}

// The time stands still at this value until it is set again or reset.
void set_local_time(LocalTime time) {
    std::lock_guard<std::mutex> lock(environment_mutex);
    environment.now = time;
}

}  // namespace sim

std::optional<std::string> environment_variable(const std::string& name) {
    std::lock_guard<std::mutex> lock(environment_mutex);
    auto found = environment.variables.find(name);
    if (found == environment.variables.end())
        return std::nullopt;
    return found->second;
}

LocalTime local_time() {
    std::lock_guard<std::mutex> lock(environment_mutex);
    return environment.now;
}
