#pragma once
// The opened settings file on the Boost tab: its lists of what it would do, then "Apply these
// settings" and "Cancel". Laid out from settings_preview_page.h; the clicks are carried out after
// drawing.
#include "app/clicks.h"
#include "ui/settings_preview_page.h"

struct FontSet;

void draw_settings_preview(const SettingsPreviewPage& page, const FontSet& fonts, BoostClicks& clicks);
