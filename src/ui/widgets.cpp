/*
 * Draws the shared text helpers and small controls on Dear ImGui, in immediate mode: a call places
 * its item at the current cursor, draws it for this frame and reports a click at once. Colours
 * come from palette(), by way of tone_colour or button_look. The hand-drawn button and switch
 * reserve their space, register the item, read the mouse and then paint, in that order. The
 * "beside" helpers measure an item before it is placed, so their widths must agree with what is
 * drawn. Between frames, the code here stores just the switch's knob position, in the window's
 * storage.
 */
#include "ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "imgui_internal.h"
#include "core/redraw.h"

namespace {

// The time for the knob's full travel. At 60 frames a second a frame moves it by (1/60) / (1/12) =
// 0.2, so it arrives in about five frames.
constexpr float SWITCH_ANIMATION_SECONDS = 1.0f / 12.0f;

// The sum is taken as an int and clamped before it is narrowed, so a channel cannot wrap round:
// 250 + 14 gives 255, and 5 - 10 gives 0.
Rgb shifted(Rgb c, int delta) {
    const auto channel = [delta](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + delta, 0, 255)); };
    return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

// A tone without a named colour follows the style's current text colour. Weak keeps that colour
// and lowers its alpha.
ImVec4 tone_colour(Tone tone) {
    if (const std::optional<Rgb> named = named_colour(tone))
        return to_vec4(*named);
    const ImVec4 text = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    if (tone == Tone::Weak)
        return ImVec4(text.x, text.y, text.z, text.w * palette().weak_alpha);
    return text;
}

}  // namespace

ImVec4 to_vec4(Rgb c, float alpha) {
    return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
}

// Works on the last submitted item, so it must be called straight after the text field, before
// another item replaces it.
void recolour_text_cursor() {
    ImGuiContext& g = *GImGui;
    const ImGuiID id = g.LastItemData.ID;
    const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
    // Dear ImGui keeps the edit state of a field after the focus has left it, so a matching state
    // alone does not prove that the field is being edited.
    if (!state || g.ActiveId != id)
        return;
    // Where and when Dear ImGui (1.86) draws its cursor in a one-line field, as it works it out.
    const bool visible = !g.IO.ConfigInputTextCursorBlink || state->CursorAnim <= 0.0f ||
                         ImFmod(state->CursorAnim, 1.20f) <= 0.80f;
    // The blink period is 1.2 seconds, lit for the first 0.8: at CursorAnim 2.1 the remainder is
    // 0.9, so the cursor is hidden in this frame.
    if (!visible)
        return;
    // Character advances are given at the size the font was loaded with. A font loaded at 13 and
    // shown at 26 needs them doubled.
    const float font_scale = g.FontSize / g.Font->FontSize;
    float offset = 0.0f;
    for (int i = 0; i < state->Stb.cursor && i < state->TextW.Size; i++)
        offset += g.Font->GetCharAdvance(state->TextW[i]) * font_scale;
    const ImRect frame = g.LastItemData.Rect;
    // This is the bottom left corner of the cursor. ScrollX is taken off because a long text
    // slides left inside its field, and the floor puts the line on whole pixels.
    const ImVec2 at = ImFloor(ImVec2(frame.Min.x + g.Style.FramePadding.x + offset - state->ScrollX,
                                     frame.Min.y + g.Style.FramePadding.y + g.FontSize));
    const ImRect cursor(at.x, at.y - g.FontSize + 0.5f, at.x + 1.0f, at.y - 1.5f);
    if (cursor.Overlaps(frame))
        ImGui::GetWindowDrawList()->AddLine(cursor.Min, cursor.GetBL(), ImGui::GetColorU32(to_vec4(palette().accent)));
}

// Takes the rectangle of the last item, so it must run before another item is submitted. The id is
// hashed from the text within the current ID scope, so equal texts in one scope share an id.
void register_text_item(const char* text) {
#ifdef IMGUI_ENABLE_TEST_ENGINE
    ImGuiContext& g = *GImGui;
    const ImGuiID id = ImGui::GetID(text);
    ImGuiTestEngineHook_ItemAdd(&g, ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), id);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, text, 0);
#else
    (void)text;
#endif
}


void draw_text(const std::string& text, Tone tone, ImFont* font) {
    if (font)
        ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_Text, tone_colour(tone));
    // The text goes in as it is, not as a format string, so a percent sign in a translation or an
    // error message is harmless to draw.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
    if (font)
        ImGui::PopFont();
    register_text_item(text.c_str());
}

void draw_text_wrapped(const std::string& text, Tone tone, float wrap_at, ImFont* font) {
    if (font)
        ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_Text, tone_colour(tone));
    ImGui::PushTextWrapPos(wrap_at);
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    if (font)
        ImGui::PopFont();
    register_text_item(text.c_str());
}

// push_button takes its own width from here, so a caller that measures first gets the size that is
// drawn. With text 50 wide and a padding of 8 the result is 66, or 67 in bold for the shifted
// second copy.
float push_button_width(const std::string& label, bool bold) {
    const float text = ImGui::CalcTextSize(label.c_str(), nullptr, true).x;
    return text + ImGui::GetStyle().FramePadding.x * 2.0f + (bold ? 1.0f : 0.0f);
}

// Dear ImGui has already moved the cursor to a new line after the last item, so doing nothing is
// the wrapping case. With the last item ending at x 300, a gap of 8 and a width of 100, the work
// area must reach at least 408.
void same_line_if_fits(float width, float spacing) {
    const float gap = spacing < 0.0f ? ImGui::GetStyle().ItemSpacing.x : spacing;
    if (ImGui::GetItemRectMax().x + gap + width <= ImGui::GetCurrentWindow()->WorkRect.Max.x)
        ImGui::SameLine(0.0f, gap);
}

bool push_button_beside(const std::string& label, float scale, bool enabled) {
    same_line_if_fits(push_button_width(label));
    return push_button(label, scale, enabled);
}

void draw_text_beside(const std::string& text, Tone tone, ImFont* font) {
    if (font)
        ImGui::PushFont(font);
    // The font is pushed just for this measurement, since the width must be that of the font drawn
    // with. draw_text_wrapped pushes it again for itself.
    same_line_if_fits(ImGui::CalcTextSize(text.c_str()).x);
    if (font)
        ImGui::PopFont();
    draw_text_wrapped(text, tone, 0.0f, font);
}

bool push_button(const std::string& label, float scale, bool enabled, bool bold, const Rgb* fill) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems)
        return false;
    const ImGuiStyle& style = ImGui::GetStyle();
    // The id is hashed from the whole label while the drawn text stops before "##", so "OK##a" and
    // "OK##b" look alike and remain separate buttons.
    const ImGuiID id = window->GetID(label.c_str());
    const char* text_end = ImGui::FindRenderedTextEnd(label.c_str());
    const ImVec2 text_size = ImGui::CalcTextSize(label.c_str(), text_end);
    const ImVec2 pos = window->DC.CursorPos;
    const ImVec2 size(push_button_width(label, bold), text_size.y + style.FramePadding.y * 2.0f);
    const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));

    // Must come before ItemAdd, so that the item is registered as disabled. It also lowers the
    // style's alpha, which GetColorU32 applies to the colours below, and that is what dims the
    // button.
    ImGui::BeginDisabled(!enabled);
    ImGui::ItemSize(size, style.FramePadding.y);
    bool pressed = false;
    // A button scrolled out of view is not painted or tested for clicks, but ItemSize has already
    // reserved its space, so the layout stays the same.
    if (ImGui::ItemAdd(bb, id)) {
        bool hovered = false, held = false;
        pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
        const ButtonLook look = button_look(hovered, held && hovered);
        ImDrawList* draw = window->DrawList;
        const float rounding = BUTTON_ROUNDING * scale;
        const auto u32 = [](Rgb c) { return ImGui::GetColorU32(to_vec4(c)); };
        ImGui::RenderNavHighlight(bb, id);
        if (fill) {
            // A fill channel of 100 becomes 114 under the mouse and 90 while pressed. Dragging the
            // held mouse off the button returns it to 100.
            const int shift = held && hovered ? -10 : hovered ? 14 : 0;  // as the gray fills move
            draw->AddRectFilled(bb.Min, bb.Max, ImGui::GetColorU32(to_vec4(shifted(*fill, shift))), rounding);
        } else {
            draw->AddRectFilled(bb.Min, bb.Max, u32(look.fill), rounding);
        }
        if (look.outline_points > 0.0f)
            draw_outline(bb.Min, bb.Max, u32(look.outline), rounding, look.outline_points * scale);
        const ImVec2 text_pos(bb.Min.x + style.FramePadding.x, bb.Min.y + style.FramePadding.y);
        const Rgb text = fill ? palette().strong_text : look.text;  // gray 215 is too dim on a deep fill
        draw->AddText(text_pos, u32(text), label.c_str(), text_end);
        if (bold)  // the same glyphs once more, a pixel to the right
            draw->AddText(ImVec2(text_pos.x + 1.0f, text_pos.y), u32(text), label.c_str(), text_end);
#ifdef IMGUI_ENABLE_TEST_ENGINE
        ImGuiContext& g = *GImGui;  // the hook macro names the context `g`
        IMGUI_TEST_ENGINE_ITEM_INFO(id, label.c_str(), g.LastItemData.StatusFlags);
#endif
    }
    // Stands outside the ItemAdd branch because BeginDisabled ran for clipped buttons too, and the
    // two calls must pair.
    ImGui::EndDisabled();
    return pressed && enabled;
}

// Call it before the control is drawn, with the cursor where the control will stand and in the
// same ID scope, or the id and rectangle will not match. The result points into the palette and is
// not the caller's to free.
const ButtonLook* look_in_use(const char* label, ImVec2 size) {
    ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiID id = window->GetID(label);
    const ImVec2 min = window->DC.CursorPos;
    // Testing the hovered window as well keeps a control from lighting up beneath a popup or
    // another window that covers it.
    const bool mouse_over = g.HoveredWindow == window && ImGui::IsMouseHoveringRect(min, ImVec2(min.x + size.x, min.y + size.y));
    if (mouse_over && g.ActiveId == id)
        return &palette().pressed;
    // Dear ImGui draws the control under the keyboard focus as hovered.
    if (mouse_over || (g.NavId == id && !g.NavDisableHighlight))
        return &palette().hovered;
    return nullptr;
}

void draw_outline(ImVec2 min, ImVec2 max, ImU32 colour, float rounding, float thickness) {
    // AddRect centres a stroke half a pixel inside the corners it is given; a wider stroke is moved
    // in by the rest of its half width, so that it covers whole pixels inside the box.
    const float inset = thickness * 0.5f - 0.5f;
    // A thickness of 3 gives an inset of 1, so the stroke is centred 1.5 pixels inside the edge
    // and covers pixels 0 to 3. A thickness of 1 gives no inset.
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x + inset, min.y + inset), ImVec2(max.x - inset, max.y - inset),
                                        colour, rounding, 0, thickness);
}

bool check_box(const char* label, bool* value, float scale) {
    const bool clicked = ImGui::Checkbox(label, value);
    // The box takes the hover and pressed outline of the push buttons; Dear ImGui draws none.
    const bool hovered = ImGui::IsItemHovered();
    const ButtonLook look = button_look(hovered, hovered && ImGui::IsItemActive());
    if (look.outline_points > 0.0f) {
        const ImVec2 min = ImGui::GetItemRectMin();
        // The item's rectangle includes the label, so the outline takes the frame height as the
        // side of the square box.
        const float side = ImGui::GetFrameHeight();
        const ImU32 colour = ImGui::GetColorU32(to_vec4(look.outline));
        draw_outline(min, ImVec2(min.x + side, min.y + side), colour, ImGui::GetStyle().FrameRounding,
                     look.outline_points * scale);
    }
    return clicked;
}

bool draw_text_then_button(const std::string& text, Tone tone, const std::string& button, float scale, bool enabled) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Includes the item spacing, because SameLine leaves that gap between the text and the button.
    const float button_width =
        ImGui::CalcTextSize(button.c_str(), nullptr, true).x + style.FramePadding.x * 2.0f + style.ItemSpacing.x;
    ImGui::AlignTextToFramePadding();  // the text's first line on the button label's baseline
    // The wrap position is local to the window: with the cursor at 10, 400 available and 90 kept
    // for the button, lines break at 320.
    draw_text_wrapped(text, tone, ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - button_width);
    ImGui::SameLine();
    return push_button(button, scale, enabled);
}

void draw_text_strong(const std::string& text, Rgb colour, ImFont* font, float wrap_at) {
    if (font)
        ImGui::PushFont(font);
    // Taken before the text is submitted, which moves the cursor; the second copy needs the
    // starting point.
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // AddText wants a width where PushTextWrapPos wants a position, and it reads 0 as no wrapping.
    // Both passes must break lines at the same place, or the copies would drift apart.
    const float wrap_width = wrap_at < 0.0f ? 0.0f : ImGui::CalcWrapWidthForPos(pos, wrap_at);
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(colour));
    ImGui::PushTextWrapPos(wrap_at);
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // Emphasis: the same glyphs once more, a pixel to the right, wrapped where the first ones were.
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(pos.x + 1.0f, pos.y),
                                        ImGui::GetColorU32(to_vec4(colour)), text.c_str(), text.c_str() + text.size(),
                                        wrap_width);
    if (font)
        ImGui::PopFont();
    register_text_item(text.c_str());
}

void draw_heading(const std::string& text, ImFont* font) {
    draw_text_strong(text, palette().green, font, 0.0f);  // a long heading (another language) wraps
}

void vertical_space(float points, float scale) {
    // The style adds its own spacing below the dummy item, so that much is taken off first: 10
    // points at scale 1 with a spacing of 4 make a dummy 6 high, and the cursor moves down by 10.
    ImGui::Dummy(ImVec2(0.0f, points * scale - ImGui::GetStyle().ItemSpacing.y));
}

void draw_spinner() {
    const float size = ImGui::GetTextLineHeight();
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(size, size));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 centre(pos.x + size * 0.5f, pos.y + size * 0.5f);
    const float radius = size * 0.4f;
    // The angle comes from the clock at 6 radians a second, a little over one second a turn, so
    // the speed does not depend on the frame rate. No frame is requested here; the caller has to
    // keep them coming.
    const float start = static_cast<float>(ImGui::GetTime()) * 6.0f;
    draw->PathArcTo(centre, radius, start, start + IM_PI * 1.5f, 16);
    draw->PathStroke(ImGui::GetColorU32(ImGuiCol_Text), 0, std::fmax(1.5f, size * 0.12f));
}

bool ToggleSwitch(const char* id, bool* value, float scale, RedrawSignal* redraw) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems)
        return false;
    ImGuiContext& g = *GImGui;
    const ImGuiID gid = window->GetID(id);
    const ImVec2 size(40.0f * scale, 22.0f * scale);
    const ImVec2 pos = window->DC.CursorPos;
    const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(bb);
    if (!ImGui::ItemAdd(bb, gid))
        return false;

    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(bb, gid, &hovered, &held);
    // The value flips before anything is painted, so the track, the knob's target and the test
    // engine's checked state agree within the click's own frame.
    if (pressed) {
        *value = !*value;
        ImGui::MarkItemEdited(gid);
    }
    IMGUI_TEST_ENGINE_ITEM_INFO(gid, id, ImGuiItemStatusFlags_Checkable | (*value ? ImGuiItemStatusFlags_Checked : 0));

    // Knob position: 0 off, 1 on, moving over a short animation.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const float target = *value ? 1.0f : 0.0f;
    // The first sight of a switch starts at rest; a click flips `target` and the knob follows.
    float t = storage->GetFloat(gid, pressed ? 1.0f - target : target);
    if (t != target) {
        const float step = g.IO.DeltaTime / SWITCH_ANIMATION_SECONDS;
        // Clamped at the target so that the last step cannot overshoot: 0.9 plus a step of 0.2
        // ends at 1.0. A value changed elsewhere moves the knob in the same way.
        t = target > t ? ImMin(target, t + step) : ImMax(target, t - step);
        // Asks for another frame just while the knob is still on its way, so a switch at rest
        // causes no redraws.
        if (t != target && redraw)
            redraw->request();
    }
    storage->SetFloat(gid, t);

    ImDrawList* draw = window->DrawList;
    const float height = size.y;
    const Palette& colours = palette();
    draw->AddRectFilled(bb.Min, bb.Max, ImGui::GetColorU32(to_vec4(*value ? colours.switch_on : colours.switch_off)),
                        height * 0.5f);
    // At scale 1 the radius is 11 - 3 = 8, and the knob's centre runs from 11 to 29 across the 40
    // wide track. Halfway, at t = 0.5, it stands at 20.
    const float radius = height * 0.5f - 3.0f * scale;
    const float left = bb.Min.x + radius + 3.0f * scale;
    const float right = bb.Max.x - radius - 3.0f * scale;
    const ImVec2 knob(left + (right - left) * t, bb.Min.y + height * 0.5f);
    draw->AddCircleFilled(knob, radius, ImGui::GetColorU32(to_vec4(colours.knob)), 24);
    if (g.NavId == gid && g.NavDisableHighlight == false)
        ImGui::RenderNavHighlight(bb, gid);
    return pressed;
}

// minor matters for a Bad verdict alone; Good and Unknown ignore it.
Badge check_badge(Verdict verdict, bool minor) {
    const Palette& colours = palette();
    switch (verdict) {
    case Verdict::Good: return {"OK", colours.green};
    case Verdict::Bad: return minor ? Badge{"LOW", colours.amber} : Badge{"FIX", colours.red};
    case Verdict::Unknown: return {"N/A", colours.grey};
    }
    return {"N/A", colours.grey};
}

// label must not be null, as it is turned into a std::string. A null detail leaves out the weak
// text, and a null mono keeps the current font.
void CheckRow(Verdict verdict, bool minor, const char* label, const char* detail, ImFont* mono) {
    const Badge badge = check_badge(verdict, minor);
    // Every badge takes the room of three letters, so that the labels line up after "OK".
    const float left = ImGui::GetCursorPosX();
    if (mono)
        ImGui::PushFont(mono);
    const float badge_width = ImGui::CalcTextSize("FIX").x;
    if (mono)
        ImGui::PopFont();
    draw_text_strong(badge.text, badge.colour, mono);
    // The offset counts from the window's left side, not from the end of the badge, which is what
    // puts the labels in one column.
    ImGui::SameLine(left + badge_width + ImGui::GetStyle().ItemSpacing.x);
    draw_text_wrapped(label);  // long labels and details stay inside the window
    if (detail)
        draw_text_beside(std::string("- ") + detail, Tone::Weak);
}

