#pragma once
// The style's named colours as the headless UI reads them back from the drawing data, written out
// from the style table for the tests, and a search over the colours of an item.
#include <algorithm>
#include <vector>

#include "imgui.h"

namespace drawn {

inline constexpr ImU32 GREEN = IM_COL32(0, 220, 90, 255);
inline constexpr ImU32 RED = IM_COL32(230, 80, 70, 255);
inline constexpr ImU32 AMBER = IM_COL32(235, 180, 60, 255);
inline constexpr ImU32 BLUE = IM_COL32(120, 200, 255, 255);
inline constexpr ImU32 GREY = IM_COL32(160, 160, 160, 255);
inline constexpr ImU32 WEAK_TEXT = IM_COL32(140, 140, 140, 153);  // plain text gray 140 at 60 % opacity
inline constexpr ImU32 FOCUS_FRAME = IM_COL32(192, 222, 255, 255);  // the accent, around the focused control

inline bool has_colour(const std::vector<ImU32>& colours, ImU32 colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

}  // namespace drawn
