// The simulated high-contrast mode.
#include <mutex>

#include "platform/high_contrast.h"
#include "sim/sim_pc.h"

namespace {

std::mutex contrast_mutex;
std::optional<SystemColours> contrast;

}  // namespace

namespace sim {

void set_high_contrast(std::optional<SystemColours> colours) {
    std::lock_guard<std::mutex> lock(contrast_mutex);
    contrast = colours;
}

}  // namespace sim

std::optional<SystemColours> high_contrast_colours() {
    std::lock_guard<std::mutex> lock(contrast_mutex);
    // The copy is made while the lock is held, so a caller keeps its own colours when a test
    // changes the mode afterwards; nothing means the mode is off.
    return contrast;
}
