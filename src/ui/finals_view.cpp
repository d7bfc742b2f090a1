#include "ui/finals_view.h"

#include <algorithm>

#include "game/requirements.h"
#include "imgui.h"
#include "ui/fonts.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace {

// A reason beside its item needs at least this much room, or it goes below.
constexpr float REASON_MIN_POINTS = 160.0f;

// std::string-backed text field: grows the string when the text does not fit.
int resize_callback(ImGuiInputTextCallbackData* data) {
    // ImGui raises this event when the text needs a buffer of another size. BufTextLen leaves out
    // the terminator, as resize expects. Resizing can move the string's storage, so Buf must be
    // set to the new address, or ImGui would go on writing to the old one.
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
    const float buttons = push_button_width(page.texts->text("finals.paste")) + push_button_width(page.use_this.label) +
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
    clicks.paste = push_button_beside(page.texts->text("finals.paste"), fonts.scale);
    clicks.use_this = push_button_beside(page.use_this.label, fonts.scale, page.use_this.enabled);
    clicks.search_again = push_button_beside(page.search_again.label, fonts.scale, page.search_again.enabled);
}

void draw_game_location(const FinalsPage& page, std::string& folder_input, const FontSet& fonts,
                        FinalsClicks& clicks) {
    const Texts& texts = *page.texts;
    draw_heading(texts.text("finals.game_location"), fonts.size16);
    if (page.found) {
        draw_text_wrapped(*page.found);
        draw_text_wrapped(page.game_files, Tone::Weak);
    } else {
        draw_text_wrapped(texts.text("finals.not_found"), Tone::Amber);
    }
    draw_text_wrapped(texts.text("finals.no_user_name"), Tone::Weak);
    draw_folder_row(page, folder_input, fonts, clicks);
}

void draw_requirements(const FinalsPage& page, const FontSet& fonts, FinalsClicks& clicks) {
    vertical_space(10.0f, fonts.scale);
    const Texts& texts = *page.texts;
    draw_heading(texts.text("finals.anti_cheat"), fonts.size16);
    draw_text_wrapped(REQUIREMENTS_INTRO);
    int id = 0;
    for (const RequirementRow& row : page.requirements) {
        ImGui::PushID(id++);  // the rows repeat state words and reasons
        draw_text(row.state, row.tone);
        draw_text_beside(row.title);
        // The reason follows on the title's line while a fair part of the width is left for it.
        same_line_if_fits(REASON_MIN_POINTS * fonts.scale);
        draw_text_wrapped(row.reason, Tone::Weak);
        if (*row.hint) {
            ImGui::Indent(16.0f * fonts.scale);
            draw_text_wrapped(row.hint, Tone::Amber);
            ImGui::Unindent(16.0f * fonts.scale);
        }
        ImGui::PopID();
    }
    clicks.open_core_isolation = push_button(texts.text("finals.open_core_isolation"), fonts.scale);
    clicks.check_again = push_button_beside(page.check_again.label, fonts.scale, page.check_again.enabled);
    if (page.bios_note)
        draw_text_wrapped(texts.text("finals.secure_boot"), Tone::Amber);
}

void draw_left_out(const Texts& texts, const FontSet& fonts) {
    vertical_space(10.0f, fonts.scale);
    draw_heading(texts.text("finals.left_out"), fonts.size16);
    for (const LeftOutItem& item : left_out_items()) {
        draw_text_wrapped(texts.text(item.item));
        same_line_if_fits(REASON_MIN_POINTS * fonts.scale);
        draw_text_wrapped("- " + texts.text(item.reason), Tone::Weak);
    }
}

void draw_good_to_know(const Texts& texts, const FontSet& fonts) {
    vertical_space(10.0f, fonts.scale);
    draw_heading(texts.text("finals.good_to_know"), fonts.size16);
    draw_text_wrapped(texts.text("finals.close_it"));
    draw_text_wrapped(texts.text("finals.overlays"));
}

}  // namespace

FinalsClicks draw_finals_view(const FinalsPage& page, std::string& folder_input, const FontSet& fonts) {
    FinalsClicks clicks;
    draw_game_location(page, folder_input, fonts, clicks);
    draw_requirements(page, fonts, clicks);
    draw_left_out(*page.texts, fonts);
    draw_good_to_know(*page.texts, fonts);
    return clicks;
}
