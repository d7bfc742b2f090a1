#pragma once
// The Overview tab: how far the tweaks are, the read-only PC checks and the anti-cheat readiness
// on one scrolling page, laid out from what overview_page.h computed. Its clicks are carried out
// after drawing, so that the page is drawn from one state throughout.
#include "app/clicks.h"
#include "ui/overview_page.h"

struct FontSet;

OverviewClicks draw_overview(const OverviewPage& page, const FontSet& fonts);
