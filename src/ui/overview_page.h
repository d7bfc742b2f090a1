#pragma once
// Everything the Overview shows, computed from the application state without drawing: the
// subtitle, the tiles, the bar and the buttons, the summary groups, and the PC and readiness
// check rows. The view lays it out and returns its clicks.
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "sysfacts/live_readings.h"
#include "ui/command_labels.h"
#include "ui/overview_checks.h"
#include "ui/overview_summary.h"
#include "ui/switched_back_row.h"

struct OverviewEntry {
    SummaryEntry entry;
    std::optional<CommandButton> optimize;  // in the groups that can be optimized
};

struct OverviewGroup {
    std::string heading;  // "Waiting for restart (2)"
    Tone tone = Tone::Plain;
    std::vector<OverviewEntry> entries;
};

struct OverviewPage {
    const Texts* texts = &english_texts();  // the headings' and notes' language
    std::string subtitle;  // the Windows version, then, once the tweaks are in, the scan dates
    bool checking = false;  // the first scan still reads the tweaks: "Checking your settings..."
    // Once the tweaks are in:
    std::vector<OverviewTile> tiles;
    OverviewBar bar;
    CommandButton optimize_rest;  // its step while "Apply all recommended" runs
    std::vector<PreviewRow> optimize_rest_preview;  // what it would change, shown on hover
    CommandButton scan_again;
    bool restarting_for_update = false;
    SwitchedBackRow switched_back;
    std::vector<OverviewGroup> groups;
    // Always:
    std::vector<CheckLine> pc_rows;
    std::vector<CheckLine> ready_rows;
    std::string startup_count;
};

// `live` are the live readings of this frame, `now` its monotonic time.
OverviewPage overview_page(const AppState& app, const LiveReadings& live, double now);
