#pragma once
// Windows settings that are read and written through SystemParametersInfo and the display kernel
// interface rather than the registry.
#include <array>
#include <cstdint>
#include <optional>

// dwFlags of Sticky Keys, Filter Keys and Toggle Keys, in this order; nothing if a call fails.
using AccessFlags = std::array<std::uint32_t, 3>;
std::optional<AccessFlags> access_flags();

// The client-area animation switch and the minimize/maximize animation; nothing if a call fails.
struct AnimationSwitches {
    bool client_area = false;
    bool minimize_maximize = false;
};
std::optional<AnimationSwitches> animation_switches();

// What the graphics adapters say about hardware-accelerated GPU scheduling, summed over every
// adapter that answered. Nothing when the display kernel interface is missing, lists no adapter or
// no adapter answered: the registry then decides.
struct GpuScheduling {
    bool supported = false;
    bool running = false;
};
std::optional<GpuScheduling> gpu_scheduling();
