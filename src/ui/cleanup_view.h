#pragma once
// The Clean up tab: the categories with their sizes, the confirmation, the run's progress and its
// report. What it shows comes from cleanup_page.h; its clicks are carried out by the frame after
// drawing.
#include <cstddef>
#include <optional>

#include "ui/cleanup_page.h"

struct FontSet;

struct CleanupClicks {
    std::optional<size_t> toggled;  // the category whose checkbox was clicked
    bool clean = false;             // "Clean selected (...)"
    bool yes = false;               // "Yes, clean"
    bool cancel = false;
    bool measure_again = false;
    bool open_storage = false;      // "Open Windows Storage settings"
};

// Draws the tab inside the frame's scroll area.
CleanupClicks draw_cleanup_view(const CleanupPage& page, const FontSet& fonts);
