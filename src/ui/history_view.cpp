/*
 * Draws the History tab from its page model: heading, note, filter list, copy button, then the
 * lines. It changes no state: a picked filter or a press of the button is only noted in the
 * returned clicks.
 */
#include "ui/history_view.h"

#include "imgui.h"
#include "ui/fonts.h"
#include "ui/widgets.h"

HistoryClicks draw_history_view(const HistoryPage& page, const FontSet& fonts) {
    HistoryClicks clicks;
    draw_text_wrapped(page.texts->text("history.header"));
    if (page.note)
        draw_text_wrapped(*page.note, Tone::Amber);
    ImGui::SetNextItemWidth(260.0f * fonts.scale);
    const Palette& colours = palette();
    // Covers the closed box's text as well as the list, so it is popped after the `if`: BeginCombo
    // returns false while the list is closed.
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(colours.menu_text));
    if (ImGui::BeginCombo("##history_filter", page.selected.c_str())) {
        for (const HistoryFilter& filter : page.filters) {
            // The chosen one in the selected look, hovered too, as the selected tab is.
            const bool chosen = filter.label == page.selected;
            // Three colours pushed for each entry, and the same three popped below it; the counts
            // must stay equal.
            ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(chosen ? colours.selection_text : colours.menu_text));
            ImGui::PushStyleColor(ImGuiCol_HeaderHovered, to_vec4(chosen ? colours.selection : colours.hovered.fill));
            ImGui::PushStyleColor(ImGuiCol_HeaderActive, to_vec4(chosen ? colours.selection : colours.pressed.fill));
            if (ImGui::Selectable(filter.label.c_str(), chosen))
                clicks.filter = filter.id;
            ImGui::PopStyleColor(3);
        }
        ImGui::EndCombo();
    }
    ImGui::PopStyleColor();
    clicks.copy = push_button_beside(page.texts->text("history.copy"), fonts.scale, !page.lines.empty());
    vertical_space(6.0f, fonts.scale);
    if (page.lines.empty())
        draw_text_wrapped(page.texts->text("history.empty"), Tone::Weak);
    for (const std::string& line : page.lines)
        draw_text_wrapped(line);
    return clicks;
}
