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
#include "ui/tooltip.h"
#include "ui/widgets.h"

namespace {

// Lines of a tooltip wider than this wrap.
constexpr float TOOLTIP_MAX_POINTS = 520.0f;

// Small text beside the last item, its baseline on that line's `baseline` (screen pixels); on a
// line of its own when it does not fit there, which then becomes the line.
void draw_small_beside(const std::string& text, Tone tone, ImFont* small_text, float& baseline, float& bottom) {
    ImGui::PushFont(small_text);
    const float width = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::PopFont();
    const float below = ImGui::GetCursorScreenPos().y;
    same_line_if_fits(width);
    if (ImGui::GetCursorScreenPos().y != below)
        ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, baseline - small_text->Ascent));
    else
        baseline = below + small_text->Ascent;
    draw_text(text, tone, small_text);
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
}

// The title's tooltip: what the tweak changes and what is there now, beside the row rather than
// over it.
void draw_details_tooltip(const std::vector<std::string>& lines, const Box& row, float scale) {
    std::vector<TooltipLine> tooltip;
    for (const std::string& line : lines)
        tooltip.push_back(TooltipLine{line});
    draw_tooltip(tooltip, row, scale, TOOLTIP_MAX_POINTS);
}

// One tweak row inside its frame; true when its switch was clicked (`on` is then the new value).
bool draw_tweak_row(const BoostRow& row, const Texts& texts, const TweakTooltip& tooltip, const FontSet& fonts,
                    RedrawSignal* redraw,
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
    float baseline = ImGui::GetCursorScreenPos().y + fonts.size15->Ascent;
    draw_text_strong(row.title, palette().title, fonts.size15, wrap_at);
    title_hovered = ImGui::IsItemHovered();
    float bottom = std::max(switch_bottom, ImGui::GetItemRectMax().y);
    ImFont* small_text = fonts.small_text;
    draw_small_beside(row.impact, row.impact_tone, small_text, baseline, bottom);
    if (row.needs_restart)
        draw_small_beside(texts.text("boost.restart"), Tone::Amber, small_text, baseline, bottom);
    if (row.recommended)
        draw_small_beside(texts.text("boost.recommended"), Tone::Weak, small_text, baseline, bottom);
    // The badges were moved down to the title's baseline; the next line starts below the switch,
    // the title and the badges as if they had not been.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, bottom + ImGui::GetStyle().ItemSpacing.y));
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
    const std::string& header = page.texts->text("preview.what_will_change");
    const ButtonLook* framed = look_in_use(header.c_str(), ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetFrameHeight()));
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(framed ? framed->text : colours.at_rest.text));
    const bool open = ImGui::CollapsingHeader(header.c_str());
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

void draw_boost_header(const BoostPage& page, const FontSet& fonts, bool compact, BoostClicks& clicks) {
    const float scale = fonts.scale;
    // No buttons until the first scan knows what they would do. The ids stay the same while the
    // labels show a running action's step.
    if (!page.checking) {
        clicks.apply = push_button(page.apply.label + "###apply", scale, page.apply.enabled, true);
        draw_preview_tooltip(page.apply_preview, scale);
        clicks.restore = push_button_beside(page.restore.label + "###restore", scale, page.restore.enabled);
        clicks.revert = push_button_beside(page.revert.label + "###revert", scale, page.revert.enabled);
        clicks.save_settings = push_button_beside(page.texts->text("settings.save"), scale);
        clicks.open_settings = push_button_beside(page.texts->text("settings.open"), scale);
    }
    if (page.restarting_for_update)
        draw_text_beside(page.texts->text("overview.restarting_for_update"), Tone::Weak);
    if (!compact)
        draw_text_wrapped(page.texts->text("boost.note"), Tone::Weak);
    vertical_space(6.0f, scale);
}

void draw_boost_notes(const BoostPage& page, const FontSet& fonts, bool compact, BoostClicks& clicks) {
    if (compact)
        draw_text_wrapped(page.texts->text("boost.note"), Tone::Weak);
    clicks.switch_on_again = draw_switched_back_row(page.switched_back, fonts.scale);
    draw_what_will_change(page);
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
            if (draw_tweak_row(row, *page.texts, tooltip, fonts, redraw, on, title_hovered))
                clicks.toggle = std::make_pair(row.index, on);
            if (title_hovered)
                clicks.hovered_title = row.index;
            ImGui::PopID();
        }
        vertical_space(8.0f, fonts.scale);
    }
}
