// The simulated power mode overlay: supported at boot, all-zero (Balanced's default), and only
// settable while the Balanced plan is active, as on Windows.
#include <mutex>

#include "power/power.h"
#include "power/power_overlay.h"
#include "sim/sim_pc.h"
#include "sim/state_codec.h"

namespace {

struct SimOverlay {
    bool supported = true;
    std::string overlay = "00000000-0000-0000-0000-000000000000";
};

std::mutex overlay_mutex;
SimOverlay overlay;

}  // namespace

namespace sim {

void reset_power_overlay() {
    std::lock_guard<std::mutex> lock(overlay_mutex);
    overlay = SimOverlay{};
}

void set_overlay_support(bool supported) {
    std::lock_guard<std::mutex> lock(overlay_mutex);
    overlay.supported = supported;
}

std::string current_overlay() {
    std::lock_guard<std::mutex> lock(overlay_mutex);
    return overlay.overlay;
}

// Writes the support flag as 1 or 0 and then the overlay's text; restore_power_overlay_state()
// must read them in this same order.
std::string power_overlay_state() {
    std::lock_guard<std::mutex> lock(overlay_mutex);
    StateWriter out;
    out.number(overlay.supported ? 1 : 0);
    out.bytes(overlay.overlay);
    return out.text();
}

bool restore_power_overlay_state(const std::string& text) {
    StateReader in(text);
    const std::optional<std::uint64_t> supported = in.number();
    const std::optional<std::string> mode = in.bytes();
    // The dereferences below rely on at_end() being false after a failed read. Returning before
    // the lock is taken leaves the overlay as it was when the text is rejected.
    if (!in.at_end())
        return false;
    std::lock_guard<std::mutex> lock(overlay_mutex);
    overlay.supported = *supported != 0;
    overlay.overlay = *mode;
    return true;
}

}  // namespace sim

std::optional<std::string> effective_overlay() {
    std::lock_guard<std::mutex> lock(overlay_mutex);
    if (!overlay.supported)
        return std::nullopt;
    return overlay.overlay;
}

Status set_overlay(const Guid& wanted) {
    // Asked before the other checks, so the attempt counts as a change even when the overlay turns
    // out to be unsupported or the plan is not Balanced.
    if (sim::change_fails())
        return Status::failure(POWER_MODE_NEEDS_BALANCED);
    const bool balanced = sim::powercfg_state().active == BALANCED_SCHEME;  // its own lock, taken alone
    {
        std::lock_guard<std::mutex> lock(overlay_mutex);
        if (!overlay.supported)
            return Status::failure(NO_POWER_MODE);
        // Tested after support, so a PC without the overlay reports NO_POWER_MODE whichever plan
        // is active.
        if (!balanced)
            return Status::failure(POWER_MODE_NEEDS_BALANCED);
        overlay.overlay = guid_text(wanted);
    }
    // Told only after the block has released overlay_mutex: an observer may call lasting_state(),
    // which locks it again through power_overlay_state(), and a std::mutex must not be locked
    // twice by one thread.
    sim::note_change("power mode");
    return Status::success();
}
