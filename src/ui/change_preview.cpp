/*
 * Turns a bulk action's preview into a flat list of rows, and draws such a list as a tooltip or as
 * wrapped text. Both drawers take the rows that preview_rows builds and colour them through
 * row_tone. A row holds no link to its tweak, so the order of the list alone ties a change to the
 * title above it.
 */
#include "ui/change_preview.h"

#include "ui/tooltip.h"
#include "ui/widgets.h"

namespace {

// Lines of the hover list wider than this wrap.
constexpr float PREVIEW_TOOLTIP_POINTS = 640.0f;

Tone row_tone(const PreviewRow& row) {
    return row.problem ? Tone::Red : (row.tweak ? Tone::Plain : Tone::Weak);
}

}  // namespace

std::vector<PreviewRow> preview_rows(const std::vector<Tweak>& catalog, const ActionPreview& preview) {
    std::vector<PreviewRow> rows;
    for (const TweakPreview& tweak : preview) {
        // An index outside the catalog drops the whole tweak, title and changes alike.
        if (tweak.index >= catalog.size())
            continue;
        rows.push_back(PreviewRow{catalog[tweak.index].title, true, false});
        for (const PlannedChange& change : tweak.changes)
            rows.push_back(PreviewRow{"    " + planned_change_text(change), false, false});
        // At most one closing row follows the changes, and along wins over problem. A tweak with
        // two changes and a problem gives four rows: title, two changes, failure.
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
        draw_text_wrapped(row.text, row_tone(row), wrap_at);
}

void draw_preview_tooltip(const std::vector<PreviewRow>& rows, float scale) {
    if (rows.empty())
        return;
    // A tweak's changes are cut with its title, so that "and N more" counts tweaks.
    std::vector<TooltipLine> lines{TooltipLine{WHAT_WILL_CHANGE, Tone::Weak, false}};
    for (const PreviewRow& row : rows)
        lines.push_back(TooltipLine{row.text, row_tone(row), !row.tweak});
    draw_item_tooltip(lines, scale, PREVIEW_TOOLTIP_POINTS);
}
