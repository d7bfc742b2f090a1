#include "ui/finals_view.h"

#include <algorithm>

#include "game/requirements.h"
#include "imgui.h"
#include "ui/fonts.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace {

// std::string-backed text field: grows the string when the text does not fit.
int resize_callback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        std::string* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

void draw_folder_row(const FinalsPage& page, std::string& folder_input, const FontSet& fonts, FinalsClicks& clicks) {
    // As wide as the buttons beside it leave room for, up to 460 points; the buttons wrap below a
    // field that would be narrower than 200.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float buttons = push_button_width("Paste") + push_button_width(page.use_this.label) +
                          push_button_width(page.search_again.label) + spacing * 3.0f;
    ImGui::SetNextItemWidth(std::max(200.0f * fonts.scale, std::min(460.0f * fonts.scale,
                                                                     ImGui::GetContentRegionAvail().x - buttons)));
    // Text fields take the deepest background; the frame colours of the style are the check boxes'.
    const ImVec4 field = to_vec4(palette().deepest);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, field);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, field);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, field);
    ImGui::InputTextWithHint("##game_folder", GAME_FOLDER_HINT, folder_input.data(), folder_input.capacity() + 1,
                             ImGuiInputTextFlags_CallbackResize, resize_callback, &folder_input);
    recolour_text_cursor();
    ImGui::PopStyleColor(3);
    clicks.paste = push_button_beside("Paste", fonts.scale);
    clicks.use_this = push_button_beside(page.use_this.label, fonts.scale, page.use_this.enabled);
    clicks.search_again = push_button_beside(page.search_again.label, fonts.scale, page.search_again.enabled);
}

void draw_game_location(const FinalsPage& page, std::string& folder_input, const FontSet& fonts,
                        FinalsClicks& clicks) {
    draw_heading("Game location", fonts.size16);
    if (page.found) {
        draw_text_wrapped(*page.found);
        draw_text_wrapped(page.game_files, Tone::Weak);
    } else {
        draw_text_wrapped(GAME_NOT_FOUND_TEXT, Tone::Amber);
    }
    draw_text_wrapped("No Windows user name needed: the app reads Steam's own library list, the Windows uninstall "
                      "entry and common folders on every drive.",
                      Tone::Weak);
    draw_folder_row(page, folder_input, fonts, clicks);
}

void draw_requirements(const FinalsPage& page, const FontSet& fonts, FinalsClicks& clicks) {
    vertical_space(10.0f, fonts.scale);
    draw_heading("Anti-cheat requirements", fonts.size16);
    draw_text_wrapped(REQUIREMENTS_INTRO);
    int id = 0;
    for (const RequirementRow& row : page.requirements) {
        ImGui::PushID(id++);  // the rows repeat state words and reasons
        draw_text(row.state, row.tone);
        ImGui::SameLine();
        draw_text(row.title);
        ImGui::SameLine();
        draw_text_wrapped(row.reason, Tone::Weak);
        if (*row.hint) {
            ImGui::Indent(16.0f * fonts.scale);
            draw_text_wrapped(row.hint, Tone::Amber);
            ImGui::Unindent(16.0f * fonts.scale);
        }
        ImGui::PopID();
    }
    clicks.open_core_isolation = push_button(OPEN_CORE_ISOLATION, fonts.scale);
    clicks.check_again = push_button_beside(page.check_again.label, fonts.scale, page.check_again.enabled);
    if (page.bios_note)
        draw_text_wrapped("Secure Boot can only be switched on in your BIOS/UEFI. Zintra Boost never touches the BIOS.",
                          Tone::Amber);
}

void draw_left_out(const FontSet& fonts) {
    vertical_space(10.0f, fonts.scale);
    draw_heading("Left out on purpose", fonts.size16);
    for (const LeftOutItem& item : left_out_items()) {
        draw_text(item.item);
        ImGui::SameLine();
        draw_text_wrapped(std::string("- ") + item.reason, Tone::Weak);
    }
}

void draw_good_to_know(const FontSet& fonts) {
    vertical_space(10.0f, fonts.scale);
    draw_heading("Good to know", fonts.size16);
    draw_text_wrapped("Zintra Boost only changes Windows settings. It does not need to stay open while you play, so "
                      "close it before starting the game.");
    draw_text_wrapped("Embark's rules list \"custom overlays\" and overclocking software among third-party tools that "
                      "can be flagged. Close those before playing THE FINALS.");
}

}  // namespace

FinalsClicks draw_finals_view(const FinalsPage& page, std::string& folder_input, const FontSet& fonts) {
    FinalsClicks clicks;
    draw_game_location(page, folder_input, fonts, clicks);
    draw_requirements(page, fonts, clicks);
    draw_left_out(fonts);
    draw_good_to_know(fonts);
    return clicks;
}
