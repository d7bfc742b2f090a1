#include "ui/overview_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/pc_report.h"
#include "app/status.h"
#include "imgui.h"
#include "ui/change_preview.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

namespace {

constexpr float TILE_MIN_POINTS = 200.0f;
constexpr float FRAME_MARGIN = 6.0f;
constexpr float BAR_MIN_POINTS = 120.0f;

Rgb tone_rgb(Tone tone) {
    return named_colour(tone).value_or(palette().title);
}

void draw_tile(const OverviewTile& tile, float width, const FontSet& fonts) {
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    {
        GroupFrame frame(FRAME_MARGIN, fonts.scale, width);
        draw_text_strong(std::to_string(tile.count), tone_rgb(tile.tone), fonts.size30);
        // A longer language wraps inside the tile, which grows.
        draw_text_wrapped(tile.label, Tone::Plain, frame.wrap_at());
        draw_text_wrapped(tile.second_line, Tone::Weak, frame.wrap_at());
    }
    // The outline is only drawn; an empty item at its right edge makes the group as wide as the
    // tile, so that the next tile starts after the outline and not after the text.
    ImGui::SetCursorScreenPos(ImVec2(left + width, ImGui::GetCursorScreenPos().y));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
    ImGui::EndGroup();
}

// Side by side while they fit; a tile that would cross the right edge starts a new row.
void draw_tiles(const std::vector<OverviewTile>& tiles, const FontSet& fonts) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float available = ImGui::GetContentRegionAvail().x;
    const float count = static_cast<float>(tiles.size());
    // With 4 tiles, scale 1 and spacing 8, a space of 1000 gives (1000 - 24) / 4 = 244 each and
    // one row. A space of 700 gives 169, raised to 200: three tiles use 616, and the fourth would
    // reach 824, so it wraps. overview_tiles returns at least three tiles, so count is not 0.
    const float width = std::max(TILE_MIN_POINTS * fonts.scale, (available - style.ItemSpacing.x * (count - 1.0f)) / count);
    float used = 0.0f;
    int id = 0;
    for (const OverviewTile& tile : tiles) {
        ImGui::PushID(id++);  // two tiles may show the same count
        if (used > 0.0f && used + style.ItemSpacing.x + width <= available)
            ImGui::SameLine();
        else
            used = 0.0f;
        draw_tile(tile, width, fonts);
        // Spacing is counted only from the second tile of a row on, matching the gap that SameLine
        // leaves.
        used += (used > 0.0f ? style.ItemSpacing.x : 0.0f) + width;
        ImGui::PopID();
    }
}

// The text before the bar, on the window's background: no text colour reads on both the bar's
// green fill and its gray track. The bar takes the rest of the line, or the next line when too
// little of it is left.
void draw_bar(const OverviewBar& bar, float scale) {
    ImGui::AlignTextToFramePadding();
    draw_text(bar.text);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    if (ImGui::GetContentRegionAvail().x - ImGui::GetItemRectSize().x - spacing >= BAR_MIN_POINTS * scale)
        ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, to_vec4(palette().bar_fill));
    ImGui::ProgressBar(bar.fraction, ImVec2(-1.0f, 0.0f), "");
    ImGui::PopStyleColor();
    register_text_item(bar.text.c_str());  // the bar goes by its text
}

void draw_buttons(const OverviewPage& page, float scale, OverviewClicks& clicks) {
    clicks.optimize_rest = push_button(page.optimize_rest.label, scale, page.optimize_rest.enabled, true,
                                       &palette().strong_fill);
    draw_preview_tooltip(page.optimize_rest_preview, scale);
    clicks.scan_again = push_button_beside(page.scan_again.label, scale, page.scan_again.enabled);
    clicks.copy_report = push_button_beside(page.texts->text("overview.copy_report"), scale);
    if (page.restarting_for_update)
        draw_text_beside(page.texts->text("overview.restarting_for_update"), Tone::Weak);
    draw_text_wrapped(page.texts->text("overview.optimize_rest_note"), Tone::Weak);
    clicks.switch_on_again = draw_switched_back_row(page.switched_back, scale);
}

void draw_group(const OverviewGroup& group, const Texts& texts, const FontSet& fonts, OverviewClicks& clicks) {
    draw_text_strong(group.heading, tone_rgb(group.tone), fonts.size16, 0.0f);  // wraps in a longer language
    for (const OverviewEntry& row : group.entries) {
        const SummaryEntry& entry = row.entry;
        GroupFrame frame(FRAME_MARGIN, fonts.scale);
        ImGui::PushID(static_cast<int>(entry.index));
        draw_text_strong(entry.title, palette().title, nullptr, frame.wrap_at());
        if (entry.optional)
            draw_text_beside(texts.text("overview.optional"), Tone::Weak, fonts.small_text);
        if (row.optimize && push_button_beside(row.optimize->label, fonts.scale, row.optimize->enabled))
            clicks.optimize = entry.index;
        draw_text_wrapped(entry.state_text, group.tone, frame.wrap_at(), fonts.small_text);
        ImGui::PopID();
    }
    vertical_space(8.0f, fonts.scale);
}

void draw_check_rows(const char* id, const std::vector<CheckLine>& rows, const FontSet& fonts, OverviewClicks& clicks) {
    // Both lists number their rows from 0, so this outer ID keeps equal row numbers apart.
    ImGui::PushID(id);
    for (size_t i = 0; i < rows.size(); i++) {
        const CheckLine& row = rows[i];
        ImGui::PushID(static_cast<int>(i));  // the same badge or button text on many rows
        CheckRow(row.verdict, row.minor, row.label.c_str(), row.detail.empty() ? nullptr : row.detail.c_str(),
                 fonts.mono);
        // The action is tested first, so a row without one draws no button. Both lists share
        // clicks.open and set it only on a click, so the second list doesn't clear a click in the
        // first.
        if (row.action != CheckAction::None && push_button(check_action_label(row.action), fonts.scale))
            clicks.open = row.action;
        ImGui::PopID();
    }
    ImGui::PopID();
}

}  // namespace

OverviewClicks draw_overview(const OverviewPage& page, const FontSet& fonts) {
    const float scale = fonts.scale;
    OverviewClicks clicks;

    const Texts& texts = *page.texts;
    draw_heading(texts.text("overview.system_check"), fonts.size20);
    draw_text_wrapped(page.subtitle, Tone::Weak);
    vertical_space(6.0f, scale);
    if (page.checking) {
        draw_text(CHECKING_SETTINGS, Tone::Weak);
        vertical_space(10.0f, scale);
    } else {
        draw_tiles(page.tiles, fonts);
        vertical_space(4.0f, scale);
        draw_bar(page.bar, scale);
        vertical_space(6.0f, scale);
        draw_buttons(page, scale, clicks);
        vertical_space(10.0f, scale);
        for (const OverviewGroup& group : page.groups)
            draw_group(group, *page.texts, fonts, clicks);
    }

    draw_heading(texts.text("overview.pc_checks"), fonts.size16);
    draw_text_wrapped(texts.text("overview.read_only"), Tone::Weak);
    draw_check_rows("pc", page.pc_rows, fonts, clicks);

    vertical_space(10.0f, scale);
    draw_heading(texts.text("overview.finals_ready"), fonts.size16);
    draw_check_rows("ready", page.ready_rows, fonts, clicks);
    draw_text_wrapped("   " + page.startup_count);
    clicks.manage_startup = push_button_beside(texts.text("overview.manage_startup"), scale);

    return clicks;
}
