#pragma once
// The main monitor's display modes, as EnumDisplaySettingsW gives them for the calling thread's
// display device.
#include <cstdint>
#include <optional>

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t hz = 0;
};

// The mode in use; nothing when Windows cannot tell (no display).
std::optional<DisplayMode> current_display_mode();

// The mode with this index in the monitor's list; nothing past the end or on failure.
std::optional<DisplayMode> display_mode_at(std::uint32_t index);
