#pragma once
// The dark visual style and the named colours that every view shares.
#include <cstdint>
#include <optional>

struct ImGuiStyle;

struct Rgb {
    std::uint8_t r, g, b;
};

// The status colours.
inline constexpr Rgb GREEN{0, 220, 90};
inline constexpr Rgb RED{230, 80, 70};
inline constexpr Rgb AMBER{235, 180, 60};
inline constexpr Rgb BLUE{120, 200, 255};
inline constexpr Rgb GREY{160, 160, 160};
inline constexpr Rgb SWITCH_ON{0, 160, 70};
inline constexpr Rgb SWITCH_OFF{70, 70, 70};
inline constexpr Rgb LINK{90, 170, 255};
inline constexpr Rgb TITLE_TEXT{230, 230, 230};  // the strong titles of framed entries

// Text fields and other deepest backgrounds (gray level).
inline constexpr std::uint8_t TEXT_FIELD_GRAY = 10;

// How a push button looks in each of its states (sizes in points).
struct ButtonLook {
    std::uint8_t fill;          // gray level
    float outline_points;       // 0: no outline
    std::uint8_t outline;       // gray level
    std::uint8_t text;          // gray level
};
ButtonLook button_look(bool hovered, bool pressed);
inline constexpr float BUTTON_ROUNDING = 6.0f;

// Text colour names that view models hand to the drawing code.
enum class Tone { Plain, Weak, Green, Red, Amber, Blue, Grey };

inline constexpr float WEAK_TEXT_ALPHA = 0.6f;

// The status colour a tone names; nothing for plain and weak text, which follow the style.
std::optional<Rgb> named_colour(Tone tone);

// Sets the style table on `style` (sizes at scale 1).
void apply_style(ImGuiStyle& style);
