#pragma once
// Tab and Shift+Tab between every control of the window, in the order the frame draws them, which
// is the window's reading order (along a row, then down).
//
// Dear ImGui 1.86 tabs only between text fields: from a button it jumps to the first text field
// and starts editing it. While a TabStops lives every control is a tab stop, and a step asks for
// the next (+1) or the previous (-1) one, round at either end; the focus is there in the next
// frame, scrolled into view, with its frame shown. Made before the frame's first control and
// ended after its last one.
class TabStops {
public:
    explicit TabStops(int step);
    ~TabStops();
    TabStops(const TabStops&) = delete;
    TabStops& operator=(const TabStops&) = delete;

private:
    int step_;
};
