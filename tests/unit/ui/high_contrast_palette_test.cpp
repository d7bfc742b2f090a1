// In Windows' high-contrast mode the window takes the theme's own colours: nothing of the dark
// style is left but the status colours, which are the program's own so that every status reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/style.h"

namespace {

// A theme whose eight colours are all different, so that each role shows which one it took.
constexpr SystemColours THEME{Rgb{16, 16, 40},  Rgb{250, 250, 210}, Rgb{30, 0, 60},    Rgb{255, 255, 0},
                              Rgb{0, 200, 255}, Rgb{20, 20, 20},    Rgb{150, 150, 90}, Rgb{255, 128, 255}};

bool same(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool from_theme(const Rgb& c) {
    const Rgb theme[] = {THEME.window,    THEME.window_text,    THEME.button_face, THEME.button_text,
                         THEME.highlight, THEME.highlight_text, THEME.gray_text,   THEME.hot_light};
    return std::any_of(std::begin(theme), std::end(theme), [&](const Rgb& t) { return same(t, c); });
}

}  // namespace

TEST(HighContrast, EveryColourButTheStatusesIsTheThemesOwn) {
    const Palette p = high_contrast_palette(THEME);
    const std::pair<const char*, Rgb> roles[] = {
        {"background", p.background},       {"deepest", p.deepest},           {"popup", p.popup},
        {"menu text", p.menu_text},         {"outline", p.outline},           {"text", p.text},
        {"title", p.title},                 {"switch on", p.switch_on},       {"switch off", p.switch_off},
        {"knob", p.knob},                   {"selection", p.selection},       {"selection text", p.selection_text},
        {"accent", p.accent},               {"link", p.link},                 {"bar", p.bar_fill},
        {"strong fill", p.strong_fill},     {"strong text", p.strong_text},   {"box", p.box_fill},
        {"box hovered", p.box_hovered},     {"box pressed", p.box_pressed},   {"grab", p.grab},
        {"grab hovered", p.grab_hovered},   {"grab pressed", p.grab_pressed}, {"button", p.at_rest.fill},
        {"button text", p.at_rest.text},    {"button outline", p.at_rest.outline},
        {"hovered button", p.hovered.fill}, {"hovered text", p.hovered.text}, {"hovered outline", p.hovered.outline},
        {"pressed button", p.pressed.fill}, {"pressed text", p.pressed.text}, {"pressed outline", p.pressed.outline},
    };
    for (const auto& [role, colour] : roles)
        EXPECT_TRUE(from_theme(colour)) << role << " is not a colour of the theme";

    // The states a user tells apart stay apart.
    EXPECT_FALSE(same(p.switch_on, p.switch_off)) << "a switch on looks like one off";
    EXPECT_FALSE(same(p.pressed.fill, p.at_rest.fill)) << "a pressed button looks at rest";
    EXPECT_FALSE(same(p.hovered.outline, p.at_rest.outline) && p.hovered.outline_points == p.at_rest.outline_points)
        << "a hovered button looks at rest";
    EXPECT_FALSE(same(p.accent, p.background)) << "the focus frame vanishes on the window";
    EXPECT_FALSE(same(p.selection, p.background)) << "the selected tab vanishes on the window";
}
