/*
 * Lays out the History tab from top to bottom and gathers the clicks for the caller; the filter
 * itself is not changed here.
 */
#include "ui/history_view.h"

#include "imgui.h"
#include "ui/fonts.h"
#include "ui/widgets.h"

HistoryClicks draw_history_view(const HistoryPage& page, const FontSet& fonts) {
    HistoryClicks clicks;
    draw_text_wrapped(HISTORY_HEADER);
    if (page.note)
        draw_text_wrapped(*page.note, Tone::Amber);
    ImGui::SetNextItemWidth(260.0f * fonts.scale);
    // BeginCombo returns true only while the list is open, and EndCombo may be called only then.
    if (ImGui::BeginCombo("##history_filter", page.selected.c_str())) {
        for (const HistoryFilter& filter : page.filters)
            if (ImGui::Selectable(filter.label.c_str(), filter.label == page.selected))
                clicks.filter = filter.id;
        ImGui::EndCombo();
    }
    clicks.copy = push_button_beside(HISTORY_COPY, fonts.scale, !page.lines.empty());
    vertical_space(6.0f, fonts.scale);
    if (page.lines.empty())
        draw_text_wrapped(HISTORY_EMPTY, Tone::Weak);
    for (const std::string& line : page.lines)
        draw_text_wrapped(line);
    return clicks;
}
