#include "ui/startup_view.h"

#include "imgui.h"
#include "startup/hints.h"
#include "startup/startup_entries.h"
#include "startup/startup_slice.h"
#include "ui/fonts.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

namespace {

constexpr float GROUP_MARGIN = 6.0f;

void draw_in_font(ImFont* font, const std::string& text, Tone tone) {
    ImGui::PushFont(font);
    draw_text(text, tone);
    ImGui::PopFont();
}

// One item's group; true when its switch was clicked (`on` is then the new value).
bool draw_startup_group(const StartupEntry& entry, const FontSet& fonts, RedrawSignal* redraw, bool& on) {
    const StartupRow row = startup_row(entry);
    GroupFrame frame(GROUP_MARGIN, fonts.scale);
    on = entry.enabled;
    // Labelled with the name (tests find it so), with an id apart from the name's text.
    const std::string switch_id = row.name + "##switch";
    const bool clicked = ToggleSwitch(switch_id.c_str(), &on, fonts.scale, redraw);
    ImGui::SameLine();
    draw_text_strong(row.name, TITLE_TEXT);
    ImGui::SameLine();
    draw_in_font(fonts.size12, row.source, Tone::Weak);
    if (row.hint)
        draw_in_font(fonts.size12, *row.hint, row.hint_tone);
    draw_in_font(fonts.mono, row.command, Tone::Weak);
    return clicked;
}

}  // namespace

std::string first_characters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); end++) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

StartupRow startup_row(const StartupEntry& entry) {
    StartupRow row;
    row.name = entry.name;
    row.source = entry.source;
    if (const std::optional<StartupHint> hint = hint_for(entry)) {
        row.hint = hint->text;
        row.hint_tone = hint->keep_on ? Tone::Green : Tone::Blue;
    }
    row.command = first_characters(entry.command, COMMAND_PREVIEW_CHARS);
    return row;
}

void draw_startup_header(StartupSlice& slice, const FontSet& fonts) {
    // The text wraps short of the right edge so that "Refresh" stays on the same row.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float button_width = ImGui::CalcTextSize(STARTUP_REFRESH).x + style.FramePadding.x * 2.0f + style.ItemSpacing.x;
    draw_text_wrapped(STARTUP_HEADER, Tone::Plain, ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - button_width);
    ImGui::SameLine();
    if (push_button(STARTUP_REFRESH, fonts.scale))
        reload_startup(slice);
    draw_text(STARTUP_NOTE, Tone::Weak);
    ImGui::Dummy(ImVec2(0.0f, 6.0f * fonts.scale - style.ItemSpacing.y));
}

std::optional<Outcome> draw_startup_list(StartupSlice& slice, const FontSet& fonts, RedrawSignal* redraw) {
    if (slice.entries.empty()) {
        draw_text(NO_STARTUP_APPS);
        return std::nullopt;
    }
    std::optional<std::pair<size_t, bool>> clicked;
    for (size_t i = 0; i < slice.entries.size(); i++) {
        ImGui::PushID(static_cast<int>(i));
        bool on = false;
        if (draw_startup_group(slice.entries[i], fonts, redraw, on))
            clicked = std::make_pair(i, on);
        ImGui::PopID();
    }
    // After the groups: a failed switch leaves the entry as it was, so the next frame shows the old value.
    if (!clicked)
        return std::nullopt;
    return set_startup_enabled(slice.entries[clicked->first], clicked->second);
}
