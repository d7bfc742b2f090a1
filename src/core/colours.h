#pragma once
// Colours as the window draws them (sRGB bytes), and the colours Windows asks programs to use in
// high-contrast mode.
#include <cstdint>

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
constexpr bool operator!=(Rgb a, Rgb b) {
    return !(a == b);
}

// The system colours (GetSysColor) a high-contrast theme sets.
struct SystemColours {
    Rgb window, window_text, button_face, button_text, highlight, highlight_text, gray_text, hot_light;
};
