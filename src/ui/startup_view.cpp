/*
 * Draws the Startup apps tab from rows computed beforehand and reports clicks instead of acting on
 * them. Header and list write into the same StartupClicks: the header sets `refresh` on each call,
 * the list sets `switched` only after a click, so the caller has to pass a cleared one each frame
 * or an old switch click would stay in it.
 */
#include "ui/startup_view.h"

#include "imgui.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

namespace {

constexpr float GROUP_MARGIN = 6.0f;

// One item's group; true when its switch was clicked (`on` is then the new value).
bool draw_startup_group(const StartupRow& row, const FontSet& fonts, RedrawSignal* redraw, bool& on) {
    GroupFrame frame(GROUP_MARGIN, fonts.scale);
    // The toggle works on this copy; the row itself is const and keeps the state it was computed
    // with.
    on = row.enabled;
    // Labelled with the name (tests find it so), with an id apart from the name's text.
    const std::string switch_id = row.name + "##switch";
    ImGui::BeginDisabled(!row.switch_enabled);
    const bool clicked = ToggleSwitch(switch_id.c_str(), &on, fonts.scale, redraw);
    ImGui::EndDisabled();
    ImGui::SameLine();
    draw_text_strong(row.name, palette().title, nullptr, frame.wrap_at());
    draw_text_beside(row.source, Tone::Weak, fonts.size12);
    if (row.hint)
        draw_text_wrapped(*row.hint, row.hint_tone, frame.wrap_at(), fonts.size12);
    draw_text_wrapped(row.command, Tone::Weak, frame.wrap_at(), fonts.mono);
    return clicked;
}

}  // namespace

void draw_startup_header(const Texts& texts, const FontSet& fonts, StartupClicks& clicks) {
    clicks.refresh = draw_text_then_button(texts.text("startup.note"), Tone::Plain, texts.text("startup.refresh"), fonts.scale);
    draw_text_wrapped(texts.text("startup.keep_drivers"), Tone::Weak);
    vertical_space(6.0f, fonts.scale);
}

void draw_startup_list(const std::vector<StartupRow>& rows, const Texts& texts, const FontSet& fonts, RedrawSignal* redraw,
                       StartupClicks& clicks) {
    if (rows.empty()) {
        draw_text(texts.text("startup.none"));
        return;
    }
    for (size_t i = 0; i < rows.size(); i++) {
        // Two items may share a name, and the switch's id is made from it; the index keeps their
        // ids apart.
        ImGui::PushID(static_cast<int>(i));
        bool on = false;
        if (draw_startup_group(rows[i], fonts, redraw, on))
            clicks.switched = StartupSwitch{i, on};
        ImGui::PopID();
    }
}
