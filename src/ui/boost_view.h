#pragma once
// The Boost tab: the bulk buttons, the note and the six groups of tweak rows.
#include <optional>
#include <string>
#include <vector>

#include "tweaks/catalog.h"
#include "tweaks/states.h"
#include "tweaks/tweak_slice.h"
#include "ui/style.h"

struct AppState;

// The tooltip over a tweak's title: read from Windows once when the hover starts.
struct TweakTooltip {
    std::optional<size_t> index;
    std::vector<std::string> lines;
};

inline constexpr const char* BOOST_NOTE =
    "Make a restore point first if you want an extra safety net. Every switch can be turned back off to restore "
    "your exact old value.";
inline constexpr const char* REVERT_EVERYTHING = "Revert everything";

// What the rows and buttons show, computed without drawing.
std::string apply_button_label(size_t recommended_off);
const char* restore_button_label(bool restore_running);
// A bulk button's label: its step while its action runs ("Applying 7 of 18: {title}").
std::string bulk_button_label(const TweakSlice& slice, BulkKind kind, size_t recommended_off);
Tone impact_tone(Impact impact);
Tone state_tone(TweakState state, bool applied_by_us);
bool switch_shown_on(TweakState state);

// A screen rectangle in pixels.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};
// Where a tooltip of the given size goes so that it leaves the hovered row readable: below the row
// when it fits inside `area`, otherwise above it, otherwise on the side with more room; moved left
// as far as needed to end inside `area`. `gap` separates it from the row.
Box place_tooltip(const Box& row, float width, float height, const Box& area, float gap);

// The row of bulk buttons and the note (above the scroll area).
void draw_boost_header(AppState& app);
// The groups of tweak rows (inside the scroll area).
void draw_boost_list(AppState& app);
