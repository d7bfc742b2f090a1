/*
 * Measures, places and draws tooltips by hand, so that their size is known before their window
 * opens. draw_tooltip tries the sides in turn: room_beside gives the space, lay_out measures the
 * lines there and has cut_lines drop what does not fit, and place_in_room sets the final
 * rectangle. Measuring and drawing have to use the same wrap width and spacing, or the text would
 * not match the window's size.
 */
#include "ui/tooltip.h"

#include <algorithm>
#include <optional>

#include "imgui.h"
#include "text/unicode.h"
#include "ui/widgets.h"

namespace {

// Dear ImGui draws the keyboard's focus frame 3 pixels outside an item, 2 pixels wide.
constexpr float FOCUS_FRAME_PIXELS = 4.0f;
// A side narrower than this would wrap nearly every word: it is not used.
constexpr float NARROWEST_POINTS = 120.0f;
// The whole of a line that was cut wraps at this width in its tooltip.
constexpr float CUT_TEXT_TOOLTIP_POINTS = 520.0f;

struct Layout {
    Side side = Side::Below;
    Box room;
    float wrap = 0.0f;
    TooltipCut cut;
    float width = 0.0f, height = 0.0f;
};

Layout lay_out(const std::vector<TooltipLine>& lines, Side side, const Box& room, float wrap) {
    const ImGuiStyle& style = ImGui::GetStyle();
    std::vector<float> heights, widths;
    for (const TooltipLine& line : lines) {
        const ImVec2 size = ImGui::CalcTextSize(line.text.c_str(), nullptr, false, wrap);
        heights.push_back(size.y);
        widths.push_back(size.x);
    }
    // The final count is not known yet, so the line is measured with the highest one possible: for
    // 12 lines it reserves "and 12 more" even if "and 9 more" is drawn.
    const ImVec2 more = ImGui::CalcTextSize(and_more(lines.size()).c_str(), nullptr, false, wrap);
    Layout layout{side, room, wrap, {}, 0.0f, 0.0f};
    layout.cut = cut_lines(lines, heights, style.ItemSpacing.y, more.y, room.height() - 2.0f * style.WindowPadding.y);
    float text_width = layout.cut.more ? more.x : 0.0f, text_height = layout.cut.more ? more.y : 0.0f;
    for (size_t i = 0; i < layout.cut.shown; i++) {
        text_width = std::max(text_width, widths[i]);
        // The first line has a gap only when the "and N more" line is there too. Two lines and
        // that one, each 20 high and 6 apart, take 20 + 26 + 26 = 72.
        text_height += heights[i] + (i > 0 || layout.cut.more ? style.ItemSpacing.y : 0.0f);
    }
    layout.width = text_width + 2.0f * style.WindowPadding.x;
    layout.height = text_height + 2.0f * style.WindowPadding.y;
    return layout;
}

}  // namespace

std::string and_more(size_t entries) {
    return "and " + std::to_string(entries) + " more";
}

TooltipCut cut_lines(const std::vector<TooltipLine>& lines, const std::vector<float>& heights, float spacing,
                     float more_height, float room) {
    float total = 0.0f;
    for (size_t i = 0; i < heights.size(); i++)
        total += heights[i] + (i > 0 ? spacing : 0.0f);
    if (total <= room)
        return TooltipCut{lines.size(), 0};
    // The "and N more" line is paid for first. Four lines of 20, spaced 6, need 98; in a room of
    // 80 with a last line of 20, `used` goes 20, 46, 72 and stops, so two lines show and two are
    // left out.
    float used = more_height;
    size_t shown = 0;
    while (shown < lines.size() && used + spacing + heights[shown] <= room)
        used += spacing + heights[shown++];
    size_t start = shown;  // the first line of the entry the cut lies in
    while (start > 0 && start < lines.size() && lines[start].continues)
        start--;
    // When the cut entry is the very first one, moving back would leave no line at all, so it
    // stays partly shown.
    if (start > 0)
        shown = start;
    TooltipCut cut{shown, 0};
    // The line at the cut counts even if it continues an entry: an entry shown in part is still
    // one of those left out.
    for (size_t i = shown; i < lines.size(); i++)
        cut.more += (i == shown || !lines[i].continues) ? 1 : 0;
    return cut;
}

Box room_beside(const Box& item, const Box& area, float gap, Side side) {
    Box room = area;
    switch (side) {
    // The limit gives an item at the window's edge a room of zero height instead of a negative
    // one.
    case Side::Below: room.top = std::min(area.bottom, item.bottom + gap); break;
    case Side::Above: room.bottom = std::max(area.top, item.top - gap); break;
    case Side::Right: room.left = std::min(area.right, item.right + gap); break;
    case Side::Left: room.right = std::max(area.left, item.left - gap); break;
    }
    return room;
}

Box place_in_room(const Box& item, const Box& room, Side side, float width, float height) {
    // The inner min pulls the tooltip back inside: in a room from 0 to 400, an item at 350 with a
    // width of 100 gives 300. The outer max wins when the tooltip is wider than the room, keeping
    // the start of its lines visible.
    const float left = std::max(room.left, std::min(item.left, room.right - width));
    const float top = std::max(room.top, std::min(item.top, room.bottom - height));
    switch (side) {
    case Side::Below: return Box{left, room.top, left + width, room.top + height};
    // Above and Left are anchored to the room's far edge, as that is the one next to the item.
    case Side::Above: return Box{left, room.bottom - height, left + width, room.bottom};
    case Side::Right: return Box{room.left, top, room.left + width, top + height};
    case Side::Left: return Box{room.right - width, top, room.right, top + height};
    }
    return Box{left, top, left + width, top + height};
}

void draw_tooltip(const std::vector<TooltipLine>& lines, const Box& item, float scale, float max_width_points) {
    if (lines.empty())
        return;
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const Box area{viewport->WorkPos.x + style.WindowPadding.x, viewport->WorkPos.y + style.WindowPadding.y,
                   viewport->WorkPos.x + viewport->WorkSize.x - style.WindowPadding.x,
                   viewport->WorkPos.y + viewport->WorkSize.y - style.WindowPadding.y};
    const Box avoid{item.left - FOCUS_FRAME_PIXELS, item.top - FOCUS_FRAME_PIXELS, item.right + FOCUS_FRAME_PIXELS,
                    item.bottom + FOCUS_FRAME_PIXELS};
    // The first side that holds every line; else the one that shows the most.
    std::optional<Layout> best;
    for (const Side side : ALL_SIDES) {
        const Box room = room_beside(avoid, area, 4.0f * scale, side);
        const float wrap = std::min(max_width_points * scale, room.width() - 2.0f * style.WindowPadding.x);
        // A side without space for any text between the paddings is skipped, which can leave
        // `best` empty after the loop.
        if (wrap < NARROWEST_POINTS * scale || room.height() <= 2.0f * style.WindowPadding.y)
            continue;
        Layout layout = lay_out(lines, side, room, wrap);
        // Strictly more, so on a tie the side tried earlier stays. A layout that holds every line
        // always beats one that was cut.
        const bool better = !best || layout.cut.shown > best->cut.shown;
        if (better)
            best = std::move(layout);
        if (best->cut.more == 0)
            break;
    }
    // This uses the whole area and may cover the item. The wrap width stays at least 1 because
    // Dear ImGui takes zero or less as no wrapping.
    if (!best)  // a window too small to leave room anywhere: the tooltip takes what there is
        best = lay_out(lines, Side::Below, area, std::max(1.0f, area.width() - 2.0f * style.WindowPadding.x));
    const Box placed = place_in_room(avoid, best->room, best->side, best->width, best->height);
    // Position and size apply to the next window begun, so both have to be set before
    // BeginTooltip.
    ImGui::SetNextWindowPos(ImVec2(placed.left, placed.top));
    ImGui::SetNextWindowSize(ImVec2(best->width, best->height));
    ImGui::BeginTooltip();
    // Layouts are measured with a width, but drawing wraps at a position in the window, hence the
    // cursor's start is added.
    const float wrap_at = ImGui::GetCursorPosX() + best->wrap;
    for (size_t i = 0; i < best->cut.shown; i++)
        draw_text_wrapped(lines[i].text, lines[i].tone, wrap_at);
    if (best->cut.more)
        draw_text_wrapped(and_more(best->cut.more), Tone::Weak, wrap_at);
    ImGui::EndTooltip();
}

bool draw_item_tooltip(const std::vector<TooltipLine>& lines, float scale, float max_width_points) {
    // Hover and rectangle belong to the item submitted last, so call this directly after that
    // item.
    if (lines.empty() || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        return false;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    draw_tooltip(lines, Box{min.x, min.y, max.x, max.y}, scale, max_width_points);
    return true;
}

void draw_text_cut(const std::string& text, Tone tone, float scale) {
    const float room = ImGui::GetContentRegionAvail().x;
    if (ImGui::CalcTextSize(text.c_str()).x <= room) {
        draw_text(text, tone);
        return;
    }
    size_t kept = 0;  // the longest start, ending on a character's boundary, that fits with the dots
    for (size_t end = 1; end <= text.size(); end++) {
        // An end inside a multi-byte character is passed over: in "aé", three bytes long, only the
        // ends 1 and 3 are tried.
        if (end < text.size() && !starts_utf8_character(static_cast<unsigned char>(text[end])))
            continue;
        if (ImGui::CalcTextSize((text.substr(0, end) + "...").c_str()).x > room)
            break;
        kept = end;
    }
    // If not even one character fits, `kept` is 0 and only the dots are drawn.
    draw_text(text.substr(0, kept) + "...", tone);
    register_text_item(text.c_str());  // found by its whole text, as an uncut line is
    draw_item_tooltip({TooltipLine{text, tone}}, scale, CUT_TEXT_TOOLTIP_POINTS);
}
