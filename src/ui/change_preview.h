#pragma once
// What the user is shown of a bulk action's preview: on hover over its button, and in the "What
// will change" list under the Boost tab's buttons. Made from the preview the engine's queue read
// last; nothing here reads Windows.
#include <string>
#include <vector>

#include "tweaks/catalog.h"
#include "tweaks/preview.h"

inline constexpr const char* WHAT_WILL_CHANGE = "What will change";
inline constexpr const char* READING_WHAT_WILL_CHANGE = "Reading what the buttons would change...";
inline constexpr const char* NOTHING_WILL_CHANGE = "Nothing: every recommended tweak is on.";
inline constexpr const char* NOTHING_TO_WRITE = "nothing to write: each setting already holds its value";
inline constexpr const char* WILL_FAIL = "will not be switched on: ";

struct PreviewRow {
    std::string text;
    bool tweak = false;    // a tweak's title; the rows under it are its changes
    bool problem = false;  // its switch would fail
};

// The tweak's title, then one row per change ("{setting}: {from} -> {to}"), or why its switch
// would fail, or that it has nothing to write, or the earlier switch that changes it ("on with
// Ultimate Performance power plan").
std::vector<PreviewRow> preview_rows(const std::vector<Tweak>& catalog, const ActionPreview& preview);

// The rows as a tooltip of the item drawn last, while it is hovered (also when it is disabled).
void draw_preview_tooltip(const std::vector<PreviewRow>& rows, float scale);
// The rows in the window, wrapped at `wrap_at`.
void draw_preview_rows(const std::vector<PreviewRow>& rows, float wrap_at);
