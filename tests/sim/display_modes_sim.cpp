// The simulated main monitor: its current mode and its list of modes.
#include <mutex>

#include "sim/sim_pc.h"
#include "sysfacts/display_modes.h"

namespace {

// Plays one monitor from memory, guarded by display_mutex: tests set the current mode and the
// list, and the program reads the list by index until it gets nothing. At boot the current mode is
// also the single listed one.
struct SimDisplay {
    std::optional<DisplayMode> current = DisplayMode{1920, 1080, 60};
    std::vector<DisplayMode> modes{{1920, 1080, 60}};
    int queries = 0;
};

std::mutex display_mutex;
SimDisplay display;

}  // namespace

namespace sim {

void reset_display() {
    std::lock_guard<std::mutex> lock(display_mutex);
    display = SimDisplay{};
}

// The query count is kept, and the current mode is not checked against the list.
void set_display(std::optional<DisplayMode> current, std::vector<DisplayMode> modes) {
    std::lock_guard<std::mutex> lock(display_mutex);
    display.current = current;
    display.modes = std::move(modes);
}

int display_mode_queries() {
    std::lock_guard<std::mutex> lock(display_mutex);
    return display.queries;
}

}  // namespace sim

std::optional<DisplayMode> current_display_mode() {
    std::lock_guard<std::mutex> lock(display_mutex);
    return display.current;
}

std::optional<DisplayMode> display_mode_at(std::uint32_t index) {
    std::lock_guard<std::mutex> lock(display_mutex);
    // Counted before the range check, so reading a list of one mode to its end makes 2 queries.
    display.queries++;
    if (index >= display.modes.size())
        return std::nullopt;
    return display.modes[index];
}
