#include "ui/boost_view.h"

#include <algorithm>
#include <optional>

#include "app/status.h"
#include "imgui.h"
#include "ui/settings_preview_page.h"
#include "ui/change_preview.h"
#include "ui/command_labels.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

namespace {

// Lines of a tooltip wider than this wrap.
constexpr float TOOLTIP_MAX_POINTS = 520.0f;

// Small text on the title's line, its baseline on the title's baseline.
void draw_small_beside(const std::string& text, Tone tone, ImFont* small_text, float title_top, ImFont* title_font) {
    ImGui::SameLine();
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, title_top + title_font->Ascent - small_text->Ascent));
    draw_text(text, tone, small_text);
}

// The title's tooltip: what the tweak changes and what is there now, beside the row rather than
// over it, wrapped, and inside the window.
void draw_details_tooltip(const std::vector<std::string>& lines, const Box& row, float scale) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const Box area{viewport->WorkPos.x + style.WindowPadding.x, viewport->WorkPos.y + style.WindowPadding.y,
                   viewport->WorkPos.x + viewport->WorkSize.x - style.WindowPadding.x,
                   viewport->WorkPos.y + viewport->WorkSize.y - style.WindowPadding.y};
    const float wrap_width = std::max(1.0f, std::min(TOOLTIP_MAX_POINTS * scale,
                                                    area.right - area.left - 2.0f * style.WindowPadding.x));
    float text_width = 0.0f, text_height = 0.0f;
    for (size_t i = 0; i < lines.size(); i++) {
        const ImVec2 size = ImGui::CalcTextSize(lines[i].c_str(), nullptr, false, wrap_width);
        text_width = std::max(text_width, size.x);
        text_height += size.y + (i > 0 ? style.ItemSpacing.y : 0.0f);
    }
    const float width = text_width + 2.0f * style.WindowPadding.x;
    const float height = text_height + 2.0f * style.WindowPadding.y;
    const Box placed = place_tooltip(row, width, height, area, 4.0f * scale);
    ImGui::SetNextWindowPos(ImVec2(placed.left, placed.top));
    ImGui::BeginTooltip();
    const float wrap_at = ImGui::GetCursorPosX() + wrap_width;
    for (const std::string& line : lines)
        draw_text_wrapped(line, Tone::Plain, wrap_at);
    ImGui::EndTooltip();
}

// One tweak row inside its frame; true when its switch was clicked (`on` is then the new value).
bool draw_tweak_row(const BoostRow& row, const TweakTooltip& tooltip, const FontSet& fonts, RedrawSignal* redraw,
                    bool& on, bool& title_hovered) {
    const float scale = fonts.scale;
    FrameOutline outline;
    std::optional<GroupFrame> frame(std::in_place, 6.0f, scale, 0.0f, &outline);  // closed before the tooltip
    const float wrap_at = frame->wrap_at();

    on = row.switch_on;
    ImGui::BeginDisabled(!row.switch_enabled);
    const bool clicked = ToggleSwitch(row.id.c_str(), &on, scale, redraw);
    const float switch_bottom = ImGui::GetItemRectMax().y;
    ImGui::EndDisabled();
    ImGui::SameLine();
    const float title_top = ImGui::GetCursorScreenPos().y;
    draw_text_strong(row.title, palette().title, fonts.size15);
    title_hovered = ImGui::IsItemHovered();
    const float title_bottom = ImGui::GetItemRectMax().y;
    ImFont* small_text = fonts.small_text;
    draw_small_beside(row.impact, row.impact_tone, small_text, title_top, fonts.size15);
    if (row.needs_restart)
        draw_small_beside("Restart", Tone::Amber, small_text, title_top, fonts.size15);
    if (row.recommended)
        draw_small_beside("Recommended", Tone::Weak, small_text, title_top, fonts.size15);
    // The badges were moved down to the title's baseline; the next line starts below the switch
    // and the title as if they had not been.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x,
                                     std::max(switch_bottom, title_bottom) + ImGui::GetStyle().ItemSpacing.y));
    draw_text_wrapped(row.state_line, row.state_tone, wrap_at, small_text);
    draw_text_wrapped(row.description, Tone::Plain, wrap_at);

    frame.reset();
    // The lines are read by the frame when the hover starts; until then there is nothing to show.
    if (title_hovered && tooltip.index == row.index)
        draw_details_tooltip(tooltip.lines, Box{outline.left, outline.top, outline.right, outline.bottom}, scale);
    return clicked;
}

// The list the user can open under the buttons: each bulk button's changes, under its label.
void draw_what_will_change(const BoostPage& page) {
    if (!page.shows_what_will_change)
        return;
    // A header in the buttons' grays: the selection colour is the selected tab's alone.
    const Palette& colours = palette();
    ImGui::PushStyleColor(ImGuiCol_Header, to_vec4(colours.at_rest.fill));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, to_vec4(colours.hovered.fill));
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, to_vec4(colours.pressed.fill));
    // and the buttons' label colours, which plain text is too dim for
    const ButtonLook* framed = look_in_use(WHAT_WILL_CHANGE, ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetFrameHeight()));
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(framed ? framed->text : colours.at_rest.text));
    const bool open = ImGui::CollapsingHeader(WHAT_WILL_CHANGE);
    ImGui::PopStyleColor(4);
    if (!open)
        return;
    const float wrap_at = ImGui::GetContentRegionAvail().x + ImGui::GetCursorPosX();
    if (!page.what_will_change_note.empty())
        draw_text_wrapped(page.what_will_change_note, Tone::Weak, wrap_at);
    if (!page.apply_preview.empty()) {
        draw_text(page.apply.label, Tone::Green);
        draw_preview_rows(page.apply_preview, wrap_at);
    }
    if (!page.switched_back.preview.empty()) {
        draw_text(page.switched_back.label, Tone::Green);
        draw_preview_rows(page.switched_back.preview, wrap_at);
    }
}

}  // namespace

Box place_tooltip(const Box& row, float width, float height, const Box& area, float gap) {
    const float room_below = area.bottom - (row.bottom + gap);
    const float room_above = (row.top - gap) - area.top;
    float top = 0.0f;
    if (height <= room_below)
        top = row.bottom + gap;
    else if (height <= room_above)
        top = row.top - gap - height;
    else  // fits on neither side: the side with more room, as little over the row as it can
        top = room_below >= room_above ? area.bottom - height : area.top;
    top = std::max(area.top, std::min(top, area.bottom - height));
    const float left = std::max(area.left, std::min(row.left, area.right - width));
    return Box{left, top, left + width, top + height};
}

void draw_boost_header(const BoostPage& page, const FontSet& fonts, BoostClicks& clicks) {
    const float scale = fonts.scale;
    // No buttons until the first scan knows what they would do. The ids stay the same while the
    // labels show a running action's step.
    if (!page.checking) {
        clicks.apply = push_button(page.apply.label + "###apply", scale, page.apply.enabled, true);
        draw_preview_tooltip(page.apply_preview, scale);
        clicks.restore = push_button_beside(page.restore.label + "###restore", scale, page.restore.enabled);
        clicks.revert = push_button_beside(page.revert.label + "###revert", scale, page.revert.enabled);
        clicks.save_settings = push_button_beside(SAVE_SETTINGS, scale);
        clicks.open_settings = push_button_beside(OPEN_SETTINGS, scale);
    }
    if (page.restarting_for_update)
        draw_text_beside(RESTARTING_FOR_UPDATE, Tone::Weak);
    draw_text_wrapped(BOOST_NOTE, Tone::Weak);
    clicks.switch_on_again = draw_switched_back_row(page.switched_back, scale);
    draw_what_will_change(page);
    vertical_space(6.0f, scale);
}

void draw_boost_list(const BoostPage& page, const TweakTooltip& tooltip, const FontSet& fonts, RedrawSignal* redraw,
                     BoostClicks& clicks) {
    if (page.checking)
        draw_text(CHECKING_SETTINGS, Tone::Weak);
    for (const BoostGroup& group : page.groups) {
        draw_heading(group.heading, fonts.size16);
        for (const BoostRow& row : group.rows) {
            ImGui::PushID(static_cast<int>(row.index));
            bool on = false;
            bool title_hovered = false;
            if (draw_tweak_row(row, tooltip, fonts, redraw, on, title_hovered))
                clicks.toggle = std::make_pair(row.index, on);
            if (title_hovered)
                clicks.hovered_title = row.index;
            ImGui::PopID();
        }
        vertical_space(8.0f, fonts.scale);
    }
}
