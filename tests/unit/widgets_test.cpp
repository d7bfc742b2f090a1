#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "sim/sim_pc.h"
#include "core/redraw.h"
#include "platform/high_contrast.h"
#include "ui/group_frame.h"
#include "ui/widgets.h"

// The minor flag matters only for a bad verdict, where it turns a red FIX into an amber LOW. Good
// and unknown results look the same with it or without.
TEST(CheckBadge, VerdictAndMinorFlagPickTextAndColour) {
    struct Case {
        Verdict verdict;
        bool minor;
        const char* text;
        Rgb colour;
    };
    const Case cases[] = {
        {Verdict::Good, false, "OK", GREEN},   {Verdict::Good, true, "OK", GREEN},
        {Verdict::Bad, false, "FIX", RED},     {Verdict::Bad, true, "LOW", AMBER},
        {Verdict::Unknown, false, "N/A", GREY}, {Verdict::Unknown, true, "N/A", GREY},
    };
    for (const Case& c : cases) {
        const Badge badge = check_badge(c.verdict, c.minor);
        EXPECT_STREQ(badge.text, c.text);
        EXPECT_EQ(badge.colour.r, c.colour.r);
        EXPECT_EQ(badge.colour.g, c.colour.g);
        EXPECT_EQ(badge.colour.b, c.colour.b);
    }
}

TEST(ToggleSwitch, ClickFlipsTheValueAndAnimatesTheKnob) {
    sim::reset();
    HeadlessUi ui;
    RedrawSignal redraw;
    bool value = false;
    int changes = 0;
    auto draw = [&] {
        ImGui::Begin("test");
        // The switch returns true in the frame in which it flips the value, so the counter would
        // also catch a click that is reported twice.
        if (ToggleSwitch("game_mode", &value, 1.0f, &redraw))
            changes++;
        ImGui::End();
    };
    ui.frame(draw);
    const DrawnItem* item = ui.find("game_mode");
    ASSERT_NE(item, nullptr);
    // The size is 40 by 22 at the scale of 1.0 passed in.
    EXPECT_FLOAT_EQ(item->rect.GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(item->rect.GetHeight(), 22.0f);
    EXPECT_FALSE(redraw.deadline().has_value());  // at rest: no frames asked for

    ASSERT_TRUE(ui.click("game_mode", draw));
    EXPECT_TRUE(value);
    EXPECT_EQ(changes, 1);
    // The knob moves over several frames and asks for each of them until it arrives.
    ui.frame(draw);
    // The time is far in the future, so a frame that was asked for at any moment is due. Taking it
    // also clears it.
    EXPECT_TRUE(redraw.take_due(1e9));
    // Ten frames are enough for the knob to arrive. The request that the moving frames left is
    // then taken away, so the next frame shows whether a resting switch still asks for more; if it
    // did, the window would redraw without end.
    for (int i = 0; i < 10; i++)
        ui.frame(draw);
    redraw.take_due(1e9);
    ui.frame(draw);
    EXPECT_FALSE(redraw.deadline().has_value());

    ASSERT_TRUE(ui.click("game_mode", draw));
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 2);
}

namespace {

// A gray with equal channels, opaque unless an alpha is given, to match the style table's values.
ImU32 gray(int v, int alpha = 255) {
    return IM_COL32(v, v, v, alpha);
}

bool has(const std::vector<ImU32>& colours, ImU32 colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

}  // namespace

// The button rows of the style table: at rest fill gray 50, no outline, text gray 215; hovered
// fill gray 64, a 1-point gray 150 outline, text gray 245; pressed fill gray 40, a 1-point white
// outline, white text. Disabled buttons are drawn at half opacity and cannot be clicked.
TEST(PushButton, RestHoveredPressedAndDisabledLooks) {
    struct Case {
        bool hovered, pressed;
        int fill;
        float outline_points;
        int outline;
        int text;
    };
    // Each row gives hovered, pressed, fill, outline width, outline and text. The resting row has
    // width 0, so its outline colour has no meaning and is not compared.
    const Case table[] = {{false, false, 50, 0.0f, 0, 215}, {true, false, 64, 1.0f, 150, 245}, {true, true, 40, 1.0f, 255, 255}};
    for (const Case& c : table) {
        const ButtonLook look = button_look(c.hovered, c.pressed);
        const auto level = [](int v) { return Rgb{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}; };
        EXPECT_TRUE(look.fill == level(c.fill)) << c.fill;
        EXPECT_EQ(look.outline_points, c.outline_points);
        if (c.outline_points > 0.0f) {
            EXPECT_TRUE(look.outline == level(c.outline)) << c.outline;
        }
        EXPECT_TRUE(look.text == level(c.text)) << c.text;
    }

    sim::reset();
    HeadlessUi ui;
    apply_style(ImGui::GetStyle());
    // The lambda below captures this by reference, so clearing it later disables the same button
    // in the next frame.
    bool enabled = true;
    int clicks = 0;
    auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("buttons");
        if (push_button("Create restore point", 1.0f, enabled))
            clicks++;
        ImGui::End();
    };
    ui.frame(draw);
    ui.frame(draw);
    // Kept for all later looks: the window has a fixed place and size, so the button does not
    // move.
    const ImRect rect = ui.find("Create restore point")->rect;
    std::vector<ImU32> at_rest = ui.colours_in(rect);
    EXPECT_TRUE(has(at_rest, gray(50)) && has(at_rest, gray(215)));
    // The colours of the hovered look must be absent too, since finding the right ones would not
    // show that nothing else was drawn over them.
    EXPECT_FALSE(has(at_rest, gray(150)) || has(at_rest, gray(245)));

    ASSERT_TRUE(ui.hover("Create restore point", draw));
    std::vector<ImU32> hovered = ui.colours_in(rect);
    EXPECT_TRUE(has(hovered, gray(64)) && has(hovered, gray(150)) && has(hovered, gray(245)));
    EXPECT_FALSE(has(hovered, gray(215)));

    // The mouse button is held down by hand because click() would also release it, and the pressed
    // look shows only while it is down.
    ImGui::GetIO().MouseDown[0] = true;
    ui.frame(draw);
    std::vector<ImU32> pressed = ui.colours_in(rect);
    EXPECT_TRUE(has(pressed, gray(40)) && has(pressed, gray(255)));
    EXPECT_FALSE(has(pressed, gray(245)) || has(pressed, gray(150)));
    // Releasing it over the button completes the click, and the counter must then stand at exactly
    // one.
    ImGui::GetIO().MouseDown[0] = false;
    ui.frame(draw);
    EXPECT_EQ(clicks, 1);

    enabled = false;
    // The click on the disabled button goes through the same steps as before, but the counter
    // stays at one.
    ASSERT_TRUE(ui.click("Create restore point", draw));
    EXPECT_EQ(clicks, 1);
    std::vector<ImU32> disabled = ui.colours_in(rect);
    // Half of the full alpha of 255 is 127.5, drawn as 128.
    EXPECT_TRUE(has(disabled, gray(50, 128)) && has(disabled, gray(215, 128))) << "drawn at half opacity";
}

// The pixels a framed group's outline covers, from its left edge: the span of the vertices of its
// straight left side (between the rounded corners), drawn without anti-aliasing so that they are
// the stroke's own.
std::pair<float, float> group_outline_span(float scale) {
    HeadlessUi ui;
    ImGui::GetStyle().AntiAliasedLines = false;
    FrameOutline outline;
    auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::Begin("group");
        {
            // The inner braces end the frame, through its destructor, before ImGui::End() closes
            // the window it belongs to.
            GroupFrame frame(8.0f, scale, 300.0f, &outline);
            ImGui::Dummy(ImVec2(100.0f, 100.0f));
        }
        ImGui::End();
    };
    ui.frame(draw);
    ui.frame(draw);  // a new window is drawn from its second frame
    const ImU32 border = ImGui::GetColorU32(ImGuiCol_Border);
    // Leaves out the rounded corners at both ends, 4 points each and so 8 pixels at scale 2, where
    // the outline's vertices do not lie on the straight edge.
    const float corner = 4.0f * scale;
    // Starts the wrong way round so that the first matching vertex sets both ends. If none
    // matches, these huge values are returned and the comparisons fail.
    float from = 1e9f, to = -1e9f;
    const ImDrawData* data = ImGui::GetDrawData();
    // A vertex counts if it has the border colour, lies between the corners and is less than 5
    // pixels right of the frame's left edge, which keeps the right side of the outline out.
    for (int i = 0; data && i < data->CmdListsCount; i++)
        for (const ImDrawVert& vertex : data->CmdLists[i]->VtxBuffer)
            if (vertex.col == border && vertex.pos.y >= outline.top + corner && vertex.pos.y <= outline.bottom - corner &&
                vertex.pos.x < outline.left + 5.0f) {
                from = std::min(from, vertex.pos.x - outline.left);
                to = std::max(to, vertex.pos.x - outline.left);
            }
    return {from, to};
}

TEST(GroupFrame, OutlineIsOnePointAtEveryScale) {
    // Positions are measured from the frame's left edge, so 0 to 1 means one pixel that lies
    // inside the frame. At scale 2 one point is two pixels, hence 0 to 2.
    const std::pair<float, float> at_100 = group_outline_span(1.0f);
    EXPECT_NEAR(at_100.first, 0.0f, 0.1f);
    EXPECT_NEAR(at_100.second, 1.0f, 0.1f);
    const std::pair<float, float> at_200 = group_outline_span(2.0f);  // two pixels, inside the frame
    EXPECT_NEAR(at_200.first, 0.0f, 0.1f);
    EXPECT_NEAR(at_200.second, 2.0f, 0.1f);
}

TEST(CheckBox, TakesTheButtonOutlineWhileHovered) {
    HeadlessUi ui;
    bool value = false;
    auto draw = [&] {
        ImGui::Begin("test");
        check_box("Your temporary files", &value, 1.0f);
        ImGui::End();
    };
    // The same gray 150 that the button table has for a hovered outline, written out here so that
    // a change to the check box alone is noticed.
    const ImU32 hover_outline = IM_COL32(150, 150, 150, 255);
    ui.frame(draw);
    const std::vector<ImU32> at_rest = ui.colours_of("Your temporary files");
    EXPECT_EQ(std::count(at_rest.begin(), at_rest.end(), hover_outline), 0);
    ASSERT_TRUE(ui.hover("Your temporary files", draw));
    const std::vector<ImU32> hovered = ui.colours_of("Your temporary files");
    // Exactly one, so the outline is there and nothing else of the check box has taken its colour.
    EXPECT_EQ(std::count(hovered.begin(), hovered.end(), hover_outline), 1);
    ASSERT_TRUE(ui.click("Your temporary files", draw));
    EXPECT_TRUE(value);
}

namespace {

using drawn::has_colour;

// WCAG's contrast ratio of two sRGB colours, from 1 (none) to 21.
double contrast(Rgb a, Rgb b) {
    // Relative luminance: each channel is first made linear, with a straight line for the darkest
    // values and a power curve above, and then weighted. The weights add up to 1, so white gives 1
    // and black 0.
    const auto luminance = [](Rgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double x = luminance(a), y = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// `top` at `alpha` over `under`, as the window blends them.
Rgb over(Rgb top, float alpha, Rgb under) {
    const auto mix = [alpha](int a, int b) { return static_cast<std::uint8_t>(std::lround(a * alpha + b * (1.0f - alpha))); };
    return Rgb{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

// Windows' high-contrast themes as GetSysColor gives them: window, window text, button face,
// button text, highlight, highlight text, gray text, hot light.
const SystemColours HIGH_CONTRAST_BLACK{{0, 0, 0},      {255, 255, 255}, {0, 0, 0},   {255, 255, 255},
                                        {26, 235, 255}, {0, 0, 0},       {63, 242, 63}, {255, 255, 0}};
const SystemColours HIGH_CONTRAST_WHITE{{255, 255, 255}, {0, 0, 0},       {255, 255, 255}, {0, 0, 0},
                                        {55, 0, 110},    {255, 255, 255}, {96, 0, 0},      {0, 0, 159}};
const SystemColours AQUATIC{{32, 32, 32},    {255, 255, 255}, {32, 32, 32},    {255, 255, 255},
                            {142, 242, 242}, {38, 38, 38},    {167, 167, 167}, {117, 233, 252}};
const SystemColours DESERT{{255, 250, 239}, {61, 61, 61},    {255, 250, 239}, {61, 61, 61},
                           {144, 57, 5},    {255, 245, 227}, {103, 103, 103}, {28, 94, 117}};

}  // namespace

// On every theme, dark or light, the status colours read against its background and stay apart
// from each other; the text, the background and the buttons are the theme's own.
TEST(HighContrast, StatusColoursStayReadableAndApartOnEveryTheme) {
    const std::pair<const char*, SystemColours> themes[] = {
        {"black", HIGH_CONTRAST_BLACK}, {"white", HIGH_CONTRAST_WHITE}, {"aquatic", AQUATIC}, {"desert", DESERT}};
    for (const auto& [name, theme] : themes) {
        const Palette p = high_contrast_palette(theme);
        EXPECT_TRUE(p.background == theme.window && p.text == theme.window_text && p.title == theme.window_text) << name;
        // Weak text is not faded, because fading it towards the background would lower the
        // contrast the theme was chosen for.
        EXPECT_EQ(p.weak_alpha, 1.0f) << name;
        EXPECT_TRUE(p.at_rest.fill == theme.button_face && p.at_rest.text == theme.button_text) << name;
        // All four themes give the button face the colour of the window, so a button at rest
        // without an outline could not be told from the background.
        EXPECT_GT(p.at_rest.outline_points, 0.0f) << name << ": buttons at rest need their outline";
        EXPECT_TRUE(p.accent == theme.highlight && p.selection_text == theme.highlight_text) << name;
        const std::pair<const char*, Rgb> statuses[] = {
            {"green", p.green}, {"red", p.red}, {"amber", p.amber}, {"blue", p.blue}, {"grey", p.grey}};
        // 4.5 is WCAG's minimum contrast for text of normal size.
        for (const auto& [status, colour] : statuses)
            EXPECT_GE(contrast(colour, p.background), 4.5) << name << ": " << status;
        // Compares each pair once. The distance is the largest difference in a single channel: (0,
        // 220, 90) and (60, 220, 90) are 60 apart and just pass.
        for (size_t i = 0; i < std::size(statuses); i++) {
            for (size_t j = i + 1; j < std::size(statuses); j++) {
                const Rgb a = statuses[i].second, b = statuses[j].second;
                const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                EXPECT_GE(apart, 60) << name << ": " << statuses[i].first << " and " << statuses[j].first;
            }
        }
    }
}

// While Windows' high-contrast mode is on, what the window draws takes the theme's colours; with
// the mode off it is the dark style again.
TEST(HighContrast, TheWindowDrawsInTheThemesColoursWhileTheModeIsOn) {
    sim::reset();
    HeadlessUi ui;
    const auto draw = [] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("contrast");
        push_button("Check again", 1.0f);
        draw_text("Met", Tone::Green);
        ImGui::End();
    };
    // Colours reach the screen in two ways, through the palette that the widgets read and through
    // ImGui's own style, so both are set before drawing. The second frame is the one that is
    // looked at.
    const auto drawn_with = [&](const Palette& p) {
        use_palette(&p);
        apply_style(ImGui::GetStyle(), p);
        ui.frame(draw);
        ui.frame(draw);
    };

    sim::set_high_contrast(HIGH_CONTRAST_WHITE);
    // Reads the theme back from the simulated Windows, so the path from the system setting to the
    // drawn colour is covered, not just the palette.
    Palette p = palette_for(high_contrast_colours());
    drawn_with(p);
    const std::vector<ImU32> button = ui.colours_of("Check again");
    EXPECT_TRUE(has_colour(button, IM_COL32(255, 255, 255, 255))) << "the theme's button face";
    EXPECT_TRUE(has_colour(button, IM_COL32(0, 0, 0, 255))) << "the theme's button text and outline";
    EXPECT_FALSE(has_colour(button, IM_COL32(50, 50, 50, 255))) << "the dark style's button";
    const std::vector<ImU32> met = ui.colours_of("Met");
    EXPECT_TRUE(has_colour(met, IM_COL32(p.green.r, p.green.g, p.green.b, 255)));
    // The dark style's own green must be gone, which shows that the status text takes its colour
    // from the palette in use.
    EXPECT_FALSE(has_colour(met, IM_COL32(GREEN.r, GREEN.g, GREEN.b, 255)));

    // No colours means that the mode is off, and palette_for() then returns the dark style. The
    // same window must change back without being created again.
    sim::set_high_contrast(std::nullopt);
    p = palette_for(high_contrast_colours());
    drawn_with(p);
    EXPECT_TRUE(has_colour(ui.colours_of("Check again"), IM_COL32(50, 50, 50, 255)));
    EXPECT_TRUE(has_colour(ui.colours_of("Met"), IM_COL32(0, 220, 90, 255)));
    // Puts the default back before p goes out of scope, as use_palette() was given its address.
    use_palette(nullptr);
}

// Dear ImGui draws the text cursor in the text colour; the field's cursor is the accent colour
// (192, 222, 255) while the field is edited, and only then.
TEST(TextField, TheCursorTakesTheAccentColourWhileEditing) {
    sim::reset();
    HeadlessUi ui;
    apply_style(ImGui::GetStyle());
    ImGui::GetIO().ConfigInputTextCursorBlink = false;  // drawn in every frame
    char text[64] = "C:\\Games";
    const auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("field");
        ImGui::InputText("Folder", text, sizeof text);
        // Has to come after InputText() in the same frame, as it changes the cursor which that
        // field has just drawn.
        recolour_text_cursor();
        ImGui::End();
    };
    const ImU32 accent = IM_COL32(192, 222, 255, 255);
    ui.frame(draw);
    ui.frame(draw);
    EXPECT_FALSE(has_colour(ui.colours_of("Folder"), accent)) << "a cursor in a field that is not edited";
    // The click puts the field into editing, and the frame after it draws the cursor that is
    // looked for.
    ASSERT_TRUE(ui.click("Folder", draw));
    ui.frame(draw);
    EXPECT_TRUE(has_colour(ui.colours_of("Folder"), accent)) << "no cursor in the accent colour";
}

// Every pair of text colour and background the views draw reads at 4.5:1 at least (WCAG's normal
// text), in the dark style and in high contrast on dark and on light themes.
// Kept lower on purpose by the style's own rules, and so not in the table:
// - weak text, plain text at 60 % opacity: 2.7:1 on the window, in tooltips and in a text field's
//   hint (dark style; high contrast has no weak text), so that notes step back behind the content;
// - disabled controls, drawn at 50 % opacity: a disabled button's label 3.7:1 on its fill in the
//   dark style (2.6:1 to 5.3:1 in high contrast), so that what cannot be clicked looks it.
TEST(Palette, EveryTextReadsOnTheBackgroundItIsDrawnOn) {
    const std::pair<const char*, Palette> palettes[] = {
        {"dark", dark_palette()},
        {"black", high_contrast_palette(HIGH_CONTRAST_BLACK)},
        {"white", high_contrast_palette(HIGH_CONTRAST_WHITE)},
        {"aquatic", high_contrast_palette(AQUATIC)},
        {"desert", high_contrast_palette(DESERT)},
    };
    for (const auto& [name, p] : palettes) {
        const struct {
            const char* where;
            Rgb text, background;
        } pairs[] = {
            {"plain text on the window", p.text, p.background},
            {"plain text in a tooltip", p.text, p.popup},
            {"a text field's text", p.text, p.deepest},
            {"selected text in a text field", p.text, over(p.selection, TEXT_SELECTION_ALPHA, p.deepest)},
            {"a framed entry's title", p.title, p.background},
            {"the selected tab's label", p.selection_text, p.selection},
            {"a tab's label while hovered", p.hovered.text, p.hovered.fill},
            {"a tab's label while pressed", p.pressed.text, p.pressed.fill},
            {"a button's label", p.at_rest.text, p.at_rest.fill},
            {"a hovered button's label", p.hovered.text, p.hovered.fill},
            {"a pressed button's label", p.pressed.text, p.pressed.fill},
            {"\"Optimize the rest\"'s label on its fill", p.strong_text, p.strong_fill},
            {"a combo box's text", p.menu_text, p.box_fill},
            {"a menu's entry", p.menu_text, p.popup},
            {"a hovered menu entry", p.menu_text, p.hovered.fill},
            {"the chosen menu entry", p.selection_text, p.selection},
            {"green text", p.green, p.background},      {"green in a tooltip", p.green, p.popup},
            {"red text", p.red, p.background},          {"red in a tooltip", p.red, p.popup},
            {"amber text", p.amber, p.background},      {"amber in a tooltip", p.amber, p.popup},
            {"blue text", p.blue, p.background},        {"blue in a tooltip", p.blue, p.popup},
            {"grey text", p.grey, p.background},        {"grey in a tooltip", p.grey, p.popup},
        };
        for (const auto& pair : pairs)
            EXPECT_GE(contrast(pair.text, pair.background), 4.5) << name << ": " << pair.where;
    }
}
