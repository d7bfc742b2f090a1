#include "sysfacts/monitor.h"

#include "sysfacts/display_modes.h"

std::optional<MonitorInfo> read_main_monitor() {
    const std::optional<DisplayMode> current = current_display_mode();
    if (!current)
        return std::nullopt;
    MonitorInfo monitor{current->hz, current->hz, current->width, current->height};
    for (std::uint32_t index = 0; index <= LAST_MODE_INDEX; index++) {
        const std::optional<DisplayMode> mode = display_mode_at(index);
        if (!mode)
            break;
        // Only the same resolution counts: a higher rate at a lower resolution is no better.
        if (mode->width == monitor.width && mode->height == monitor.height && mode->hz > monitor.max_hz)
            monitor.max_hz = mode->hz;
    }
    return monitor;
}
