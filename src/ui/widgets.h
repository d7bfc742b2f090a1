#pragma once
// Small widgets and text helpers shared by every view.
#include <string>

#include "ui/style.h"

class RedrawSignal;
struct ImFont;
struct ImVec2;
struct ImVec4;
typedef unsigned int ImU32;

// Plain, weak or coloured text on one line, or wrapped at `wrap_at` (a window-local x; 0 is the
// window's right edge), in `font` (null: the current font).
void draw_text(const std::string& text, Tone tone = Tone::Plain, ImFont* font = nullptr);
void draw_text_wrapped(const std::string& text, Tone tone = Tone::Plain, float wrap_at = 0.0f, ImFont* font = nullptr);
// Names the last drawn item by its visible text, so that the headless UI tests find text drawn by
// a toolkit widget (a progress bar's overlay) like any labelled widget.
void register_text_item(const char* text);

// Emphasised text in `font` (null: the current font), wrapped at `wrap_at` as draw_text_wrapped
// does when it is not negative.
void draw_text_strong(const std::string& text, Rgb colour, ImFont* font = nullptr, float wrap_at = -1.0f);

// A section heading: strong green text in `font`.
void draw_heading(const std::string& text, ImFont* font);

// Vertical space of `points` between the previous item and the next.
void vertical_space(float points, float scale);

// A push button in the look of `button_look`: brighter text than plain text, an outline while
// hovered or pressed. Disabled, it is drawn dimmed and cannot be clicked. With `bold`, the label
// is emphasised. With `fill`, the button is filled with that colour (a little lighter while
// hovered, darker while pressed) in place of the gray. True in the frame it was clicked.
bool push_button(const std::string& label, float scale, bool enabled = true, bool bold = false,
                 const Rgb* fill = nullptr);
// Draws the text cursor of the text field just drawn in the palette's accent colour, over the one
// Dear ImGui draws in the text colour, while the field is being edited.
void recolour_text_cursor();

// A palette colour as Dear ImGui takes it.
ImVec4 to_vec4(Rgb c, float alpha = 1.0f);

// The width push_button gives `label` (its "##id" part not shown).
float push_button_width(const std::string& label, bool bold = false);

// Puts the next item, `width` wide, beside the last one when it fits before the content's right
// edge, `spacing` apart (negative: the style's); otherwise the next item starts a new line. A
// row of buttons so wraps on a narrow window rather than running off its edge.
void same_line_if_fits(float width, float spacing = -1.0f);
// push_button beside the last item, or on a new line when it does not fit there.
bool push_button_beside(const std::string& label, float scale, bool enabled = true);
// Text beside the last item when it fits there; else on a new line, wrapped at the right edge.
void draw_text_beside(const std::string& text, Tone tone = Tone::Plain, ImFont* font = nullptr);

// The look that a button-like control Dear ImGui draws itself (a tab button, a header), `label`
// at the cursor and `size` big, takes in this frame: pressed while held, hovered while the mouse is
// over it or the keyboard focus on it; null at rest. Its label's colour is chosen before it is drawn.
const ButtonLook* look_in_use(const char* label, ImVec2 size);

// An outline `thickness` pixels wide inside the box from `min` to `max` (screen pixels).
void draw_outline(ImVec2 min, ImVec2 max, ImU32 colour, float rounding, float thickness);

// Dear ImGui's check box with the push buttons' outline while hovered or pressed. True when clicked.
bool check_box(const char* label, bool* value, float scale);

// Text wrapped short of the right edge so that the push button after it stays in the window,
// however long the text is. True when the button was clicked.
bool draw_text_then_button(const std::string& text, Tone tone, const std::string& button, float scale,
                           bool enabled = true);

// A busy indicator one text line high.
void draw_spinner();

// A 40 x 22 point on/off switch with an animated knob. Returns true in the frame it was clicked;
// *value is then already flipped. `redraw` gets asked for frames while the knob moves.
bool ToggleSwitch(const char* id, bool* value, float scale, RedrawSignal* redraw);

enum class Verdict { Good, Bad, Unknown };

struct Badge {
    const char* text;
    Rgb colour;
};

// "OK" green, "LOW" amber (bad but minor), "FIX" red (bad), "N/A" grey (unknown).
Badge check_badge(Verdict verdict, bool minor);

// One check line: the badge in strong monospace, the label, and "- " + detail as weak text.
void CheckRow(Verdict verdict, bool minor, const char* label, const char* detail, ImFont* mono);
