#pragma once
// Windows settings that are read and written through SystemParametersInfo and the display kernel
// interface rather than the registry (SystemParametersInfo: tweaks/system_parameter_settings_win32.cpp).
#include <array>
#include <cstdint>
#include <optional>

#include "core/result.h"
#include "tweaks/settings_words.h"

// dwFlags of Sticky Keys, Filter Keys and Toggle Keys, in this order; nothing if a call fails.
using AccessFlags = std::array<std::uint32_t, 3>;
std::optional<AccessFlags> access_flags();

// The client-area animation switch and the minimize/maximize animation; nothing if a call fails.
struct AnimationSwitches {
    bool client_area = false;
    bool minimize_maximize = false;
};
std::optional<AnimationSwitches> animation_switches();

// What the graphics adapters say about hardware-accelerated GPU scheduling (gpu_scheduling_from).
// Nothing when the display kernel interface is missing, lists no adapter or no adapter answered:
// the registry then decides.
std::optional<GpuScheduling> gpu_scheduling();

// Replaces only the hot-key bit (0x4) of Sticky Keys, Filter Keys and Toggle Keys with bit 0x4 of
// the given words, keeping every other bit, and writes them in that order (saved for the user,
// announced to other programs). Stops at the first refused write.
Status set_shortcut_flags(std::uint32_t sticky, std::uint32_t filter, std::uint32_t toggle);
inline constexpr const char* SHORTCUTS_REFUSED = "Windows refused the keyboard accessibility change";

// Sets the client-area animation switch, then the minimize/maximize animation (saved, announced).
Status set_animation_switches(bool client_area, bool minimize_maximize);
inline constexpr const char* ANIMATIONS_REFUSED = "Windows refused the animation change";

// Hands the pointer thresholds and speed to Windows so that a registry change is live at once.
void apply_mouse_parameters(int threshold1, int threshold2, int speed);
