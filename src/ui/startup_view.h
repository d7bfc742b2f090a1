#pragma once
// The Startup apps tab: a header row with "Refresh", the note, then one framed group per startup
// item with its switch, name, source, hint and command. What a group shows comes from
// startup_page.h; the clicks are carried out by the frame after drawing.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/clicks.h"
#include "i18n/texts.h"
#include "ui/startup_page.h"

struct FontSet;
class RedrawSignal;

// The header row and the note (above the scroll area).
void draw_startup_header(const Texts& texts, const FontSet& fonts, StartupClicks& clicks);
// The list (inside the scroll area). `redraw` gets asked for frames while a knob moves.
void draw_startup_list(const std::vector<StartupRow>& rows, const Texts& texts, const FontSet& fonts, RedrawSignal* redraw,
                       StartupClicks& clicks);
