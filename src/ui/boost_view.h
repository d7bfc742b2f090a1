#pragma once
// The Boost tab: the bulk buttons, the note and the six groups of tweak rows, laid out from what
// boost_page.h computed. The view only draws and returns the clicks.
#include "app/app_state.h"
#include "app/clicks.h"
#include "ui/boost_page.h"

class RedrawSignal;
struct FontSet;

// The row of bulk buttons and the note (above the scroll area; in a `compact` window the note
// goes into the scroll area, where the rest of the tab has more room).
void draw_boost_header(const BoostPage& page, const FontSet& fonts, bool compact, BoostClicks& clicks);
// At the top of the scroll area: the note in a compact window, the settings that were changed
// back and the "What will change" list, which can be longer than the window.
void draw_boost_notes(const BoostPage& page, const FontSet& fonts, bool compact, BoostClicks& clicks);
// The groups of tweak rows (inside the scroll area), with the tooltip of the hovered title when
// its lines have been read.
void draw_boost_list(const BoostPage& page, const TweakTooltip& tooltip, const FontSet& fonts, RedrawSignal* redraw,
                     BoostClicks& clicks);
