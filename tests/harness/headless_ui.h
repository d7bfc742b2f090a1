#pragma once
// Runs real views frame by frame in a Dear ImGui context without a renderer, with simulated mouse
// input, and finds drawn widgets and texts by their visible label.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "i18n/language.h"
#include "ui/fonts.h"

struct DrawnItem {
    ImGuiID id = 0;
    ImRect rect;
    std::string label;  // as drawn, without any "##id" suffix
    ImGuiItemStatusFlags status = 0;  // e.g. Checkable and Checked for a switch
    bool control = false;   // added by Dear ImGui with an id (a text is named by the views alone)
    bool disabled = false;  // drawn disabled: no click and no keyboard focus reach it
    ImGuiWindow* window = nullptr;  // the window it was added to
};

class HeadlessUi {
public:
    // `scale`: pixels per point, the monitor's scale times the text size (the fonts are built for it;
    // make_test_app scales the style to it).
    explicit HeadlessUi(ImVec2 display_size = ImVec2(900.0f, 720.0f), float scale = 1.0f);
    ~HeadlessUi();
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    const FontSet& fonts() const { return fonts_; }
    // Builds the fonts again for the characters of `language`'s catalog, as the window does, with
    // Debian's CJK font in place of Windows' one. False when that font is missing.
    bool use_language(const LanguageFile& language);
    void set_display_size(ImVec2 size) { display_size_ = size; }

    // One frame with `draw` between NewFrame and Render.
    void frame(const std::function<void()>& draw);

    // The first item of the last frame whose label is `label`, or null.
    const DrawnItem* find(std::string_view label) const;
    bool shows(std::string_view label) const { return find(label) != nullptr; }
    // Every label drawn in the last frame, in drawing order.
    std::vector<std::string> labels() const;
    // Every item of the last frame, also those that were scrolled out of view (they have no label).
    const std::vector<DrawnItem>& items() const { return items_; }

    // The colours of the vertices the last frame drew inside `rect` (fills, outlines, glyphs).
    std::vector<ImU32> colours_in(const ImRect& rect) const;
    // The distinct colours drawn inside the first item labelled `label` (for a text: its glyphs),
    // in ascending order; empty when no such item was drawn.
    std::vector<ImU32> colours_of(std::string_view label) const;

    // Presses and releases a key over two frames.
    void press_key(ImGuiKey key, const std::function<void()>& draw);
    // The label of the widget that keyboard navigation is on, or "".
    std::string nav_label() const;
    // The widget that keyboard navigation is on as the last frame drew it, or null.
    const DrawnItem* nav_item() const;
    // The controls of the last frame that take the keyboard focus, in drawing order.
    std::vector<DrawnItem> focusable() const;
    // Tab (Shift+Tab with `shift`) as the window hands it on: `draw` gets the focus step (+1 or
    // -1) in one frame and 0 in the next, in which the focus has moved.
    void press_tab(bool shift, const std::function<void(int)>& draw);

    // Moves the mouse onto the item and draws three frames: the first sees the hover, the second
    // shows what the frame read when it started (a tooltip's lines), and a new tooltip, which sizes
    // itself there, shows in the third. False when the item was not drawn.
    bool hover(std::string_view label, const std::function<void()>& draw);

    // Moves the mouse onto the item and clicks it over three frames. False when it was not drawn.
    bool click(std::string_view label, const std::function<void()>& draw);

    // Hook targets (called by Dear ImGui through the test-engine hooks).
    void on_item_add(ImGuiID id, const ImRect& rect);
    void on_item_info(ImGuiID id, const char* label, ImGuiItemStatusFlags status);

private:
    ImGuiContext* context_ = nullptr;
    ImVec2 display_size_;
    std::vector<unsigned char> sans_, mono_, cjk_;
    FontSet fonts_;
    std::vector<DrawnItem> items_;
    std::map<ImGuiID, size_t> index_;
};
