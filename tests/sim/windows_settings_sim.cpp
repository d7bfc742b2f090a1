// The simulated SystemParametersInfo settings and display kernel answers. At boot: no hot keys,
// animations on, no adapter information (the registry decides HAGS).
#include <cstdlib>
#include <mutex>

#include "sim/sim_pc.h"
#include "sim/state_codec.h"
#include "tweaks/windows_settings.h"

namespace {

// An empty optional means the question gets no answer, which differs from an answer of zeros or
// false. The setters below still work from that state and leave a filled value behind.
struct SimSettings {
    std::optional<AccessFlags> access = AccessFlags{0, 0, 0};
    std::optional<AnimationSwitches> animations = AnimationSwitches{true, true};
    std::optional<GpuScheduling> gpu;
    bool refuse_spi_writes = false;
    std::array<int, 3> mouse{6, 10, 1};
};

std::mutex settings_mutex;
SimSettings settings;

}  // namespace

namespace sim {

// Also ends a refusal set by refuse_settings_writes, because the whole struct is replaced.
void reset_windows_settings() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings = SimSettings{};
}

void set_access_flags(std::optional<AccessFlags> flags) {
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings.access = flags;
}

void set_animation_switches(std::optional<AnimationSwitches> switches) {
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings.animations = switches;
}

void set_gpu_scheduling(std::optional<GpuScheduling> gpu) {
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings.gpu = gpu;
}

void refuse_settings_writes(bool refuse) {
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings.refuse_spi_writes = refuse;
}

std::array<int, 3> mouse_parameters() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    return settings.mouse;
}

// Writes the fields in the exact order restore_windows_settings_state reads them. The boot state
// gives "1;0;0;0;1;1;1;1:62:101:1". The GPU answer and the write refusal are left out, so they do
// not travel with the text.
std::string windows_settings_state() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    StateWriter out;
    out.number(settings.access ? 1 : 0);
    // Absent flags are still written, as zeros, so the count of fields stays fixed; the 1 or 0
    // before them tells the two cases apart.
    for (std::uint32_t flags : settings.access.value_or(AccessFlags{0, 0, 0}))
        out.number(flags);
    out.number(settings.animations ? 1 : 0);
    const AnimationSwitches animations = settings.animations.value_or(AnimationSwitches{false, false});
    out.number(animations.client_area ? 1 : 0);
    out.number(animations.minimize_maximize ? 1 : 0);
    // Mouse values are signed, and number() takes only unsigned values, so they go out as text.
    for (int value : settings.mouse)
        out.bytes(std::to_string(value));
    return out.text();
}

// Reads everything into locals first and touches the settings only once the whole text has fitted;
// false means nothing changed. The GPU answer and the write refusal keep their present values
// either way.
bool restore_windows_settings_state(const std::string& text) {
    StateReader in(text);
    const bool has_access = in.number().value_or(0) != 0;
    AccessFlags flags{};
    for (std::uint32_t& word : flags)
        word = static_cast<std::uint32_t>(in.number().value_or(0));
    const bool has_animations = in.number().value_or(0) != 0;
    const bool client_area = in.number().value_or(0) != 0;
    const bool minimize_maximize = in.number().value_or(0) != 0;
    std::array<int, 3> mouse{};
    for (int& value : mouse)
        value = std::atoi(in.bytes().value_or("0").c_str());
    // A failed read makes the reader fail for good, so this one check covers every read above, and
    // the value_or defaults never reach the settings. Text left over at the end is refused too.
    if (!in.at_end())
        return false;
    std::lock_guard<std::mutex> lock(settings_mutex);
    settings.access = has_access ? std::optional<AccessFlags>(flags) : std::nullopt;
    settings.animations =
        has_animations ? std::optional<AnimationSwitches>(AnimationSwitches{client_area, minimize_maximize}) : std::nullopt;
    settings.mouse = mouse;
    return true;
}

}  // namespace sim

std::optional<AccessFlags> access_flags() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    return settings.access;
}

std::optional<AnimationSwitches> animation_switches() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    return settings.animations;
}

std::optional<GpuScheduling> gpu_scheduling() {
    std::lock_guard<std::mutex> lock(settings_mutex);
    return settings.gpu;
}

// The three words go to positions 0, 1 and 2 in the order sticky, filter, toggle. A refused call
// changes nothing and notes no change.
Status set_shortcut_flags(std::uint32_t sticky, std::uint32_t filter, std::uint32_t toggle) {
    const bool fails = sim::change_fails();
    {
        std::lock_guard<std::mutex> lock(settings_mutex);
        if (settings.refuse_spi_writes || fails)
            return Status::failure(SHORTCUTS_REFUSED);
        // Each new word is built from the present one, or from zero when there is none, instead of
        // being overwritten with the wanted word.
        AccessFlags flags = settings.access.value_or(AccessFlags{0, 0, 0});
        const std::uint32_t wanted[3] = {sticky, filter, toggle};
        for (int i = 0; i < 3; i++)
            flags[i] = with_hotkey_bit(flags[i], wanted[i]);
        settings.access = flags;
    }
    // Called after the inner block has released settings_mutex: a std::mutex cannot be locked
    // twice by one thread, so code reached from here may still read the settings.
    sim::note_change("keyboard accessibility flags");
    return Status::success();
}

// Replaces both switches together, with the same order of steps as set_shortcut_flags: ask for
// failure, change under the lock, then note the change.
Status set_animation_switches(bool client_area, bool minimize_maximize) {
    const bool fails = sim::change_fails();
    {
        std::lock_guard<std::mutex> lock(settings_mutex);
        if (settings.refuse_spi_writes || fails)
            return Status::failure(ANIMATIONS_REFUSED);
        settings.animations = AnimationSwitches{client_area, minimize_maximize};
    }
    sim::note_change("animation switches");
    return Status::success();
}

// Has no status to return and consults neither refuse_spi_writes nor change_fails, so the values
// are stored even while the other setters are refused.
void apply_mouse_parameters(int threshold1, int threshold2, int speed) {
    {
        std::lock_guard<std::mutex> lock(settings_mutex);
        settings.mouse = {threshold1, threshold2, speed};
    }
    sim::note_change("mouse parameters");
}
