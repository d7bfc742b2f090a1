#pragma once
// Tooltips that always fit inside the window: placed beside the item they belong to (never over
// it, nor over the keyboard's focus frame around it), wrapped to the room found there, and cut
// with "and N more" when even the side with the most room cannot hold every line.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/style.h"

// A screen rectangle in pixels.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

struct TooltipLine {
    std::string text;
    Tone tone = Tone::Plain;
    bool continues = false;  // part of the entry the line above belongs to; "and N more" counts entries
};

// The last line of a cut tooltip.
std::string and_more(size_t entries);

// How many of the lines (of the given heights, `spacing` apart) fit into `room` pixels, leaving
// room for the "and N more" line (`more_height`) when not all do; a cut inside an entry moves back
// to the entry's first line when an entry before it stays. `more` is the number of entries left out.
struct TooltipCut {
    size_t shown = 0;
    size_t more = 0;
};
TooltipCut cut_lines(const std::vector<TooltipLine>& lines, const std::vector<float>& heights, float spacing,
                     float more_height, float room);

// The sides of an item a tooltip may take, in the order they are tried.
enum class Side { Below, Above, Right, Left };
inline constexpr Side ALL_SIDES[] = {Side::Below, Side::Above, Side::Right, Side::Left};
// The part of `area` on `side` of `item`, `gap` away from it (empty when there is none).
Box room_beside(const Box& item, const Box& area, float gap, Side side);
// A `width` x `height` tooltip in `room`, as close to `item` as it goes: next to it on `side`,
// lined up with its left (or top) edge, moved as far as needed to end inside the room.
Box place_in_room(const Box& item, const Box& room, Side side, float width, float height);

// Draws the lines as a tooltip beside `item` (screen pixels), wrapped at `max_width_points` or at
// the room's width if that is less.
void draw_tooltip(const std::vector<TooltipLine>& lines, const Box& item, float scale, float max_width_points);
// The same beside the item drawn last, while the mouse is over it or it has the keyboard focus
// (also when it is disabled). True when it was drawn.
bool draw_item_tooltip(const std::vector<TooltipLine>& lines, float scale, float max_width_points);

// Text on one line, cut short with "..." where it would run past the right edge; the whole text
// shows as a tooltip while the line is hovered.
void draw_text_cut(const std::string& text, Tone tone, float scale);
