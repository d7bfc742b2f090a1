#pragma once
// The Overview tab: how far the tweaks are, the read-only PC checks and the anti-cheat readiness
// on one scrolling page. What it shows comes from overview_summary.h and overview_checks.h.
#include <cstddef>
#include <optional>

#include "sysfacts/live_readings.h"
#include "ui/overview_checks.h"

struct AppState;

// What a click on the page asks for; the frame carries it out after drawing, so that the page is
// drawn from one state throughout.
struct OverviewClicks {
    bool optimize_rest = false;
    bool scan_again = false;
    std::optional<size_t> optimize;
    CheckAction open = CheckAction::None;
    bool manage_startup = false;
};

// Draws the page from the application state and the live readings the frame took; `now` is the
// monotonic time of this frame.
OverviewClicks draw_overview(const AppState& app, const LiveReadings& live, double now);

// Carries out the page's clicks after drawing.
void act_on_overview_clicks(AppState& app, const OverviewClicks& clicks);
