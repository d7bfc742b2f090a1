#include "ui/change_preview.h"

#include "imgui.h"
#include "ui/widgets.h"

namespace {

// Lines of the hover list wider than this wrap.
constexpr float PREVIEW_TOOLTIP_POINTS = 640.0f;

}  // namespace

std::vector<PreviewRow> preview_rows(const std::vector<Tweak>& catalog, const ActionPreview& preview) {
    std::vector<PreviewRow> rows;
    for (const TweakPreview& tweak : preview) {
        if (tweak.index >= catalog.size())
            continue;
        rows.push_back(PreviewRow{catalog[tweak.index].title, true, false});
        for (const PlannedChange& change : tweak.changes)
            rows.push_back(PreviewRow{"    " + planned_change_text(change), false, false});
        if (!tweak.along.empty())
            rows.push_back(PreviewRow{"    " + tweak.along, false, false});
        else if (!tweak.problem.empty())
            rows.push_back(PreviewRow{std::string("    ") + WILL_FAIL + tweak.problem, false, true});
        else if (tweak.changes.empty())
            rows.push_back(PreviewRow{std::string("    ") + NOTHING_TO_WRITE, false, false});
    }
    return rows;
}

void draw_preview_rows(const std::vector<PreviewRow>& rows, float wrap_at) {
    for (const PreviewRow& row : rows)
        draw_text_wrapped(row.text, row.problem ? Tone::Red : (row.tweak ? Tone::Plain : Tone::Weak), wrap_at);
}

void draw_preview_tooltip(const std::vector<PreviewRow>& rows, float scale) {
    if (rows.empty() || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        return;
    ImGui::BeginTooltip();
    draw_text(WHAT_WILL_CHANGE, Tone::Weak);
    draw_preview_rows(rows, ImGui::GetCursorPosX() + PREVIEW_TOOLTIP_POINTS * scale);
    ImGui::EndTooltip();
}
