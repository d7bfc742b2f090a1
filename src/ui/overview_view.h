#pragma once
// The Overview tab: how far the tweaks are, the read-only PC checks and the anti-cheat readiness
// on one scrolling page. What it shows comes from overview_summary.h and overview_checks.h.
#include "sysfacts/live_readings.h"

struct AppState;

// Draws the page from the application state and the live readings the frame took; `now` is the
// monotonic time of this frame.
void draw_overview(AppState& app, const LiveReadings& live, double now);
