#pragma once
// The Boost tab: the bulk buttons, the note and the six groups of tweak rows, laid out from what
// boost_page.h computed. The view only draws and returns the clicks.
#include "app/app_state.h"
#include "app/clicks.h"
#include "ui/boost_page.h"

class RedrawSignal;
struct FontSet;

// A screen rectangle in pixels.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};
// Where a tooltip of the given size goes so that it leaves the hovered row readable: below the row
// when it fits inside `area`, otherwise above it, otherwise on the side with more room; moved left
// as far as needed to end inside `area`. `gap` separates it from the row.
Box place_tooltip(const Box& row, float width, float height, const Box& area, float gap);

// The row of bulk buttons and the note (above the scroll area).
void draw_boost_header(const BoostPage& page, const FontSet& fonts, BoostClicks& clicks);
// The groups of tweak rows (inside the scroll area), with the tooltip of the hovered title when
// its lines have been read.
void draw_boost_list(const BoostPage& page, const TweakTooltip& tooltip, const FontSet& fonts, RedrawSignal* redraw,
                     BoostClicks& clicks);
