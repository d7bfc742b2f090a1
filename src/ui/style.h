#pragma once
// The dark visual style and the named colours that every view shares.
#include <cstdint>
#include <optional>

#include "core/colours.h"

struct ImGuiStyle;

// The status colours of the dark style.
inline constexpr Rgb GREEN{0, 220, 90};
inline constexpr Rgb RED{230, 80, 70};
inline constexpr Rgb AMBER{235, 180, 60};
inline constexpr Rgb BLUE{120, 200, 255};
inline constexpr Rgb GREY{160, 160, 160};

// How a push button looks in each of its states (sizes in points).
struct ButtonLook {
    Rgb fill;
    float outline_points;       // 0: no outline
    Rgb outline;
    Rgb text;
};
inline constexpr float BUTTON_ROUNDING = 6.0f;
// Selected text in a text field keeps its colour over the selection colour at this opacity: at full
// strength no text colour would read on it.
inline constexpr float TEXT_SELECTION_ALPHA = 0.25f;

// Every colour the window draws with. The dark palette is the program's own style; when Windows'
// high-contrast mode is on, the palette is built from the system's colours instead.
struct Palette {
    Rgb background;                     // windows and panels
    Rgb deepest;                        // text fields, the scroll bar's track
    Rgb popup;                          // tooltips, open menus' lists (framed in the outline colour)
    Rgb menu_text;                      // menus and combo boxes
    Rgb outline;                        // group frames, separators
    Rgb text;                           // plain text
    float weak_alpha;                   // weak text: plain text at this opacity
    Rgb title;                          // the strong titles of framed entries
    Rgb green, red, amber, blue, grey;  // the status colours
    Rgb switch_on, switch_off, knob;
    Rgb selection;                      // the selected tab, selected text
    Rgb selection_text;                 // the selected tab's label
    Rgb accent;                         // the focus frame, check marks, the text cursor
    Rgb link;
    Rgb bar_fill;                       // the Overview's progress bar
    Rgb strong_fill;                    // the Overview's "Optimize the rest" button
    Rgb strong_text;                    // the label of a button in a fill of its own
    Rgb box_fill, box_hovered, box_pressed;  // check boxes and the like
    Rgb grab, grab_hovered, grab_pressed;    // the scroll bar's handle
    ButtonLook at_rest, hovered, pressed;
};

const Palette& dark_palette();
// The palette for Windows' mode: its high-contrast theme's colours, or none for the dark one.
Palette palette_for(const std::optional<SystemColours>& high_contrast);
// A palette in the system's colours. The status colours stay apart from each other and readable
// on the system's background: bright ones on a dark background, deep ones on a light one.
Palette high_contrast_palette(const SystemColours& system);

// The palette the views draw with. It is kept with the GUI context, as its style is; the dark one
// until `use_palette` names another (which must outlive its use).
const Palette& palette();
void use_palette(const Palette* palette);

ButtonLook button_look(bool hovered, bool pressed);

// Text colour names that view models hand to the drawing code.
enum class Tone { Plain, Weak, Green, Red, Amber, Blue, Grey };

// The status colour a tone names in the palette in use; nothing for plain and weak text, which
// follow the style.
std::optional<Rgb> named_colour(Tone tone);

// Sets the style table on `style` in the palette's colours (sizes at scale 1).
void apply_style(ImGuiStyle& style, const Palette& palette = dark_palette());
