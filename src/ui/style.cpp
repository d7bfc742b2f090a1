/*
 * Holds the palettes and turns one of them into Dear ImGui's style table. A palette is picked with
 * palette_for, registered with use_palette and then read back through palette(), on which
 * button_look and named_colour depend. apply_style works from the palette passed to it instead, so
 * a change of palette needs both calls: one for the style table, one for the colours that views
 * look up themselves.
 */
#include "ui/style.h"

#include <cmath>

#include "imgui.h"

namespace {

ImVec4 colour(Rgb c, float alpha = 1.0f) {
    return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
}

constexpr Rgb gray(std::uint8_t v) {
    return Rgb{v, v, v};
}

// The values follow the order of Palette's members. Most are of type Rgb, so moving a member in
// the struct without moving its value here would still compile and silently swap colours.
constexpr Palette DARK{
    gray(27), gray(10), gray(27), gray(210), gray(60), gray(140), 0.6f, gray(230),
    GREEN, RED, AMBER, BLUE, GREY,
    Rgb{0, 160, 70}, gray(70), gray(255),
    Rgb{0, 120, 50}, gray(255),
    Rgb{192, 222, 255}, Rgb{90, 170, 255},
    Rgb{0, 140, 60}, Rgb{0, 110, 50}, gray(255),
    gray(60), gray(70), gray(55),
    gray(60), gray(70), gray(55),
    ButtonLook{gray(50), 0.0f, gray(0), gray(215)},
    ButtonLook{gray(64), 1.0f, gray(150), gray(245)},
    ButtonLook{gray(40), 1.0f, gray(255), gray(255)},
};

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(Rgb c) {
    // Undoes the sRGB curve, since the weights below hold for linear light only. They add up to 1,
    // which makes white exactly 1.
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// A colour and its hovered and pressed ones, which Dear ImGui numbers in a row.
void set_states(ImVec4* colours, ImGuiCol at_rest, Rgb rest, Rgb hovered, Rgb pressed) {
    colours[at_rest] = colour(rest);
    colours[at_rest + 1] = colour(hovered);
    colours[at_rest + 2] = colour(pressed);
}

}  // namespace

const Palette& dark_palette() {
    return DARK;
}

Palette high_contrast_palette(const SystemColours& system) {
    // Every member is replaced below. One that is added to Palette later needs its own line here,
    // or it would keep its dark colour on the system's background.
    Palette p = DARK;
    p.background = system.window;
    p.deepest = system.window;
    p.popup = system.window;
    p.menu_text = system.window_text;
    p.outline = system.window_text;
    p.text = system.window_text;
    p.weak_alpha = 1.0f;  // no dimmed text: every line in the theme's own text colour
    p.title = system.window_text;
    // Luminance is not linear in the channel value: a window of gray 187 gives about 0.497 and
    // gets the bright set, gray 188 gives about 0.503 and gets the deep one.
    if (luminance(system.window) < 0.5) {
        p.green = Rgb{70, 235, 120};
        p.red = Rgb{255, 125, 115};
        p.amber = Rgb{255, 205, 80};
        p.blue = Rgb{135, 205, 255};
        p.grey = gray(200);
    } else {
        p.green = Rgb{0, 105, 40};
        p.red = Rgb{185, 0, 0};
        p.amber = Rgb{135, 70, 0};
        p.blue = Rgb{0, 75, 175};
        p.grey = gray(85);
    }
    p.switch_on = system.highlight;
    p.switch_off = system.gray_text;
    p.knob = system.highlight_text;
    p.selection = system.highlight;
    p.selection_text = system.highlight_text;
    p.accent = system.highlight;
    p.link = system.hot_light;
    p.bar_fill = system.highlight;
    p.strong_fill = system.button_face;
    p.strong_text = system.button_text;
    p.box_fill = system.button_face;
    p.box_hovered = system.button_face;
    p.box_pressed = system.highlight;
    p.grab = system.gray_text;
    p.grab_hovered = system.highlight;
    p.grab_pressed = system.highlight;
    // Outlined at rest too, as the system's own buttons are in high contrast.
    p.at_rest = ButtonLook{system.button_face, 1.0f, system.button_text, system.button_text};
    p.hovered = ButtonLook{system.button_face, 2.0f, system.highlight, system.button_text};
    p.pressed = ButtonLook{system.highlight, 2.0f, system.highlight, system.highlight_text};
    return p;
}

// Returns a copy, also of the dark palette. The caller has to store it somewhere lasting before
// handing its address to use_palette.
Palette palette_for(const std::optional<SystemColours>& high_contrast) {
    return high_contrast ? high_contrast_palette(*high_contrast) : DARK;
}

const Palette& palette() {
    // GetIO needs a context, so the check lets this be called before one exists. The cast relies
    // on UserData holding nothing but a Palette pointer; no other code may use that field.
    const void* in_use = ImGui::GetCurrentContext() ? ImGui::GetIO().UserData : nullptr;
    return in_use ? *static_cast<const Palette*>(in_use) : DARK;
}

// Needs a current context, unlike palette(). Passing null brings the dark palette back.
void use_palette(const Palette* palette) {
    ImGui::GetIO().UserData = const_cast<Palette*>(palette);  // Dear ImGui keeps it as a plain pointer
}

ButtonLook button_look(bool hovered, bool pressed) {
    const Palette& p = palette();
    // Tested first because a button held down is usually hovered as well.
    if (pressed)
        return p.pressed;
    return hovered ? p.hovered : p.at_rest;
}

void apply_style(ImGuiStyle& style, const Palette& p) {
    // Going back to the defaults drops sizes scaled after an earlier call, so repeated calls do
    // not scale them twice. Any scaling therefore has to come after this function.
    style = ImGuiStyle();
    ImVec4* c = style.Colors;
    ImGui::StyleColorsDark(&style);

    c[ImGuiCol_WindowBg] = colour(p.background);
    c[ImGuiCol_ChildBg] = colour(p.background);
    c[ImGuiCol_PopupBg] = colour(p.popup);
    c[ImGuiCol_MenuBarBg] = colour(p.background);
    c[ImGuiCol_Border] = colour(p.outline);
    c[ImGuiCol_BorderShadow] = colour(gray(0), 0.0f);
    c[ImGuiCol_Text] = colour(p.text);
    // With a weak_alpha of 1, as in high contrast, disabled text looks the same as plain text.
    c[ImGuiCol_TextDisabled] = colour(p.text, p.weak_alpha);

    // Check boxes and the like; text fields push the deepest background themselves.
    set_states(c, ImGuiCol_FrameBg, p.box_fill, p.box_hovered, p.box_pressed);

    set_states(c, ImGuiCol_Button, p.at_rest.fill, p.hovered.fill, p.pressed.fill);

    // Selectable tab buttons: selected look, hover and press frames.
    set_states(c, ImGuiCol_Header, p.selection, p.hovered.fill, p.pressed.fill);

    c[ImGuiCol_CheckMark] = colour(p.accent);
    // Set one by one because a slider's grab has no hovered colour: set_states would run on into
    // the button's slot.
    c[ImGuiCol_SliderGrab] = colour(p.accent);
    c[ImGuiCol_SliderGrabActive] = colour(p.pressed.outline);
    c[ImGuiCol_TextSelectedBg] = colour(p.selection, TEXT_SELECTION_ALPHA);
    c[ImGuiCol_NavHighlight] = colour(p.accent);
    set_states(c, ImGuiCol_Separator, p.outline, p.hovered.outline, p.pressed.outline);
    c[ImGuiCol_ScrollbarBg] = colour(p.deepest);
    set_states(c, ImGuiCol_ScrollbarGrab, p.grab, p.grab_hovered, p.grab_pressed);
    c[ImGuiCol_PlotHistogram] = colour(p.switch_on);
    c[ImGuiCol_ModalWindowDimBg] = colour(gray(10), 0.6f);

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
    case Tone::Green: return palette().green;
    case Tone::Red: return palette().red;
    case Tone::Amber: return palette().amber;
    case Tone::Blue: return palette().blue;
    case Tone::Grey: return palette().grey;
    // Listed by name instead of under a default, so the compiler can warn when a new tone is left
    // out of the switch.
    case Tone::Plain:
    case Tone::Weak: break;
    }
    return std::nullopt;
}
