#pragma once
// The Clean up tab: the categories with their sizes, the confirmation, the run's progress and its
// report. What it shows comes from cleanup_page.h; its clicks are carried out by the frame after
// drawing.
#include <cstddef>
#include <optional>

#include "app/clicks.h"
#include "ui/cleanup_page.h"

struct FontSet;


// Draws the tab inside the frame's scroll area: the categories and the last run's report.
CleanupClicks draw_cleanup_view(const CleanupPage& page, const FontSet& fonts);
// Draws the row of actions and the run's progress below the scroll area, where they stay in view
// however many categories there are and however small the window is.
void draw_cleanup_actions(const CleanupPage& page, const FontSet& fonts, CleanupClicks& clicks);
