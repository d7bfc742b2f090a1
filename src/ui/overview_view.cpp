#include "ui/overview_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "imgui.h"
#include "tweaks/tweak_slice.h"
#include "ui/app_state.h"
#include "ui/command_labels.h"
#include "ui/group_frame.h"
#include "ui/overview_summary.h"
#include "ui/switched_back_row.h"
#include "ui/widgets.h"

namespace {

constexpr Rgb BAR_FILL{0, 140, 60};
constexpr Rgb OPTIMIZE_REST_FILL{0, 110, 50};
constexpr float TILE_MIN_POINTS = 200.0f;
constexpr float FRAME_MARGIN = 6.0f;

Rgb tone_rgb(Tone tone) {
    return named_colour(tone).value_or(TITLE_TEXT);
}

void draw_tile(const OverviewTile& tile, float width, const FontSet& fonts) {
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    {
        GroupFrame frame(FRAME_MARGIN, fonts.scale, width);
        draw_text_strong(std::to_string(tile.count), tone_rgb(tile.tone), fonts.size30);
        draw_text(tile.label);
        draw_text(tile.second_line, Tone::Weak);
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
        used += (used > 0.0f ? style.ItemSpacing.x : 0.0f) + width;
        ImGui::PopID();
    }
}

void draw_bar(const OverviewBar& bar) {
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram,
                          ImVec4(BAR_FILL.r / 255.0f, BAR_FILL.g / 255.0f, BAR_FILL.b / 255.0f, 1.0f));
    ImGui::ProgressBar(bar.fraction, ImVec2(-1.0f, 0.0f), bar.text.c_str());
    register_text_item(bar.text.c_str());
    ImGui::PopStyleColor();
}

void draw_buttons(const AppState& app, const TweakCounts& counts, OverviewClicks& clicks) {
    const float scale = app.fonts->scale;
    // While a bulk action runs, the button shows its step (the same job as on the Boost tab).
    const std::string label =
        bulk_step(app.tweaks, BulkKind::ApplyRecommended).value_or(optimize_rest_label(counts.rest));
    const bool held = held_for_update(app.tweaks);
    clicks.optimize_rest = push_button(label + "###optimize_rest", scale,
                                       counts.rest > 0 && switches_enabled(app.tweaks), true,
                                       &OPTIMIZE_REST_FILL);
    ImGui::SameLine();
    const CommandButton scan = command_button(app.tweaks, CommandKind::ScanAgain, "Scan again");
    clicks.scan_again = push_button(scan.label, scale, scan.enabled);
    if (held) {
        ImGui::SameLine();
        draw_text(RESTARTING_FOR_UPDATE, Tone::Weak);
    }
    draw_text_wrapped(OPTIMIZE_REST_NOTE, Tone::Weak);
    clicks.switch_on_again = draw_switched_back_row(switched_back_row(app.tweaks), scale);
}

void draw_group(const AppState& app, const SummaryGroup& group, OverviewClicks& clicks) {
    const FontSet& fonts = *app.fonts;
    draw_text_strong(summary_heading(group), tone_rgb(group.tone), fonts.size16);
    for (const SummaryEntry& entry : group.entries) {
        GroupFrame frame(FRAME_MARGIN, fonts.scale);
        ImGui::PushID(static_cast<int>(entry.index));
        draw_text_strong(entry.title, TITLE_TEXT);
        if (entry.optional) {
            ImGui::SameLine();
            draw_text("Optional", Tone::Weak, fonts.small_text);
        }
        if (group.can_optimize) {
            ImGui::SameLine();
            const CommandButton optimize = optimize_button(app.tweaks, entry.index);
            if (push_button(optimize.label, fonts.scale, optimize.enabled))
                clicks.optimize = entry.index;
        }
        draw_text_wrapped(entry.state_text, group.tone, frame.wrap_at(), fonts.small_text);
        ImGui::PopID();
    }
    vertical_space(8.0f, fonts.scale);
}

void draw_check_rows(const AppState& app, const char* id, const std::vector<CheckLine>& rows, OverviewClicks& clicks) {
    ImGui::PushID(id);
    for (size_t i = 0; i < rows.size(); i++) {
        const CheckLine& row = rows[i];
        ImGui::PushID(static_cast<int>(i));  // the same badge or button text on many rows
        CheckRow(row.verdict, row.minor, row.label.c_str(), row.detail.empty() ? nullptr : row.detail.c_str(),
                 app.fonts->mono);
        if (row.action != CheckAction::None && push_button(check_action_label(row.action), app.fonts->scale))
            clicks.open = row.action;
        ImGui::PopID();
    }
    ImGui::PopID();
}

}  // namespace

OverviewClicks draw_overview(const AppState& app, const LiveReadings& live, double now) {
    const TweakEngine& engine = app.tweaks.engine;
    const float scale = app.fonts->scale;
    OverviewClicks clicks;

    draw_heading("System check", app.fonts->size20);
    if (first_scan_pending(app.tweaks)) {
        // The PC checks below are in already; the tweaks follow when the first scan is done.
        draw_text_wrapped(app.pc_facts.windows_version, Tone::Weak);
        vertical_space(6.0f, scale);
        draw_text(CHECKING_SETTINGS, Tone::Weak);
        vertical_space(10.0f, scale);
    } else {
        const double since_scan = now - engine.scan_time;
        draw_text_wrapped(overview_subtitle(app.pc_facts.windows_version, engine.first_scan.date, since_scan), Tone::Weak);
        vertical_space(6.0f, scale);

        const TweakCounts counts = count_tweaks(engine);
        draw_tiles(overview_tiles(counts), *app.fonts);
        vertical_space(4.0f, scale);
        draw_bar(overview_bar(counts));
        vertical_space(6.0f, scale);
        draw_buttons(app, counts, clicks);
        vertical_space(10.0f, scale);

        for (const SummaryGroup& group : summary_groups(engine))
            draw_group(app, group, clicks);
    }

    draw_heading("PC checks", app.fonts->size16);
    draw_text("Read only: these are checked, never changed.", Tone::Weak);
    // The drive types come with the probe, which starts after the first scan.
    const bool drive_types_coming = app.pc_facts.probe.running() || !app.pc_facts.probe_facts;
    draw_check_rows(app, "pc", pc_check_rows(app.pc_facts.facts, drive_types_coming, live), clicks);

    vertical_space(10.0f, scale);
    draw_heading("THE FINALS ready?", app.fonts->size16);
    draw_check_rows(app, "ready", readiness_check_rows(app.pc_facts.readiness, app.game.folder), clicks);
    draw_text("   " + startup_count_text(app.startup.entries));
    ImGui::SameLine();
    clicks.manage_startup = push_button("Manage startup apps", scale);

    return clicks;
}
