#include "ui/style.h"

#include "imgui.h"

namespace {

ImVec4 gray(int v, float alpha = 1.0f) {
    return ImVec4(v / 255.0f, v / 255.0f, v / 255.0f, alpha);
}

ImVec4 rgb(int r, int g, int b) {
    return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// Buttons at rest, hovered and pressed; check boxes and the like use the frame colours below.
constexpr ButtonLook BUTTON_AT_REST{50, 0.0f, 0, 215};
constexpr ButtonLook BUTTON_HOVERED{64, 1.0f, 150, 245};
constexpr ButtonLook BUTTON_PRESSED{40, 1.0f, 255, 255};

}  // namespace

ButtonLook button_look(bool hovered, bool pressed) {
    if (pressed)
        return BUTTON_PRESSED;
    return hovered ? BUTTON_HOVERED : BUTTON_AT_REST;
}

void apply_style(ImGuiStyle& style) {
    style = ImGuiStyle();
    ImVec4* c = style.Colors;
    ImGui::StyleColorsDark(&style);

    c[ImGuiCol_WindowBg] = gray(27);
    c[ImGuiCol_ChildBg] = gray(27);
    c[ImGuiCol_PopupBg] = gray(45);
    c[ImGuiCol_MenuBarBg] = gray(27);
    c[ImGuiCol_Border] = gray(60);
    c[ImGuiCol_BorderShadow] = gray(0, 0.0f);
    c[ImGuiCol_Text] = gray(140);
    c[ImGuiCol_TextDisabled] = gray(140, WEAK_TEXT_ALPHA);

    // Check boxes and the like; text fields push the deepest background themselves.
    c[ImGuiCol_FrameBg] = gray(60);
    c[ImGuiCol_FrameBgHovered] = gray(70);
    c[ImGuiCol_FrameBgActive] = gray(55);

    c[ImGuiCol_Button] = gray(BUTTON_AT_REST.fill);
    c[ImGuiCol_ButtonHovered] = gray(BUTTON_HOVERED.fill);
    c[ImGuiCol_ButtonActive] = gray(BUTTON_PRESSED.fill);

    // Selectable tab buttons: selected look, hover and press frames.
    c[ImGuiCol_Header] = rgb(0, 120, 50);
    c[ImGuiCol_HeaderHovered] = gray(64);
    c[ImGuiCol_HeaderActive] = gray(40);

    c[ImGuiCol_CheckMark] = rgb(192, 222, 255);
    c[ImGuiCol_SliderGrab] = rgb(192, 222, 255);
    c[ImGuiCol_SliderGrabActive] = gray(255);
    c[ImGuiCol_TextSelectedBg] = rgb(0, 120, 50);
    c[ImGuiCol_NavHighlight] = rgb(192, 222, 255);
    c[ImGuiCol_Separator] = gray(60);
    c[ImGuiCol_SeparatorHovered] = gray(150);
    c[ImGuiCol_SeparatorActive] = gray(255);
    c[ImGuiCol_ScrollbarBg] = gray(TEXT_FIELD_GRAY);
    c[ImGuiCol_ScrollbarGrab] = gray(60);
    c[ImGuiCol_ScrollbarGrabHovered] = gray(70);
    c[ImGuiCol_ScrollbarGrabActive] = gray(55);
    c[ImGuiCol_PlotHistogram] = rgb(0, 160, 70);
    c[ImGuiCol_ModalWindowDimBg] = gray(10, 0.6f);

    style.WindowRounding = 6.0f;
    style.PopupRounding = 6.0f;
    style.ChildRounding = 4.0f;
    style.FrameRounding = BUTTON_ROUNDING;
    style.GrabRounding = 6.0f;
    style.ScrollbarRounding = 6.0f;
    style.WindowBorderSize = 0.0f;
    style.ChildBorderSize = 1.0f;
    style.FrameBorderSize = 0.0f;
    style.DisabledAlpha = 0.5f;
    style.WindowPadding = ImVec2(8.0f, 8.0f);
    style.FramePadding = ImVec2(8.0f, 4.0f);
    style.ItemSpacing = ImVec2(8.0f, 6.0f);
}

std::optional<Rgb> named_colour(Tone tone) {
    switch (tone) {
    case Tone::Green: return GREEN;
    case Tone::Red: return RED;
    case Tone::Amber: return AMBER;
    case Tone::Blue: return BLUE;
    case Tone::Grey: return GREY;
    case Tone::Plain:
    case Tone::Weak: break;
    }
    return std::nullopt;
}
