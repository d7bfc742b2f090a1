#pragma once
// The History tab: the filter and "Copy as text", then the events newest first. Laid out from
// history_page.h; the clicks are carried out after drawing.
#include "app/clicks.h"
#include "ui/history_page.h"

struct FontSet;

HistoryClicks draw_history_view(const HistoryPage& page, const FontSet& fonts);
