#include <gtest/gtest.h>

#include <cstring>

#include "harness/headless_ui.h"
#include "sim/sim_pc.h"
#include "core/redraw.h"
#include "ui/widgets.h"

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
        if (ToggleSwitch("game_mode", &value, 1.0f, &redraw))
            changes++;
        ImGui::End();
    };
    ui.frame(draw);
    const DrawnItem* item = ui.find("game_mode");
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->rect.GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(item->rect.GetHeight(), 22.0f);
    EXPECT_FALSE(redraw.deadline().has_value());  // at rest: no frames asked for

    ASSERT_TRUE(ui.click("game_mode", draw));
    EXPECT_TRUE(value);
    EXPECT_EQ(changes, 1);
    // The knob moves over several frames and asks for each of them until it arrives.
    ui.frame(draw);
    EXPECT_TRUE(redraw.take_due(1e9));
    for (int i = 0; i < 10; i++)
        ui.frame(draw);
    redraw.take_due(1e9);
    ui.frame(draw);
    EXPECT_FALSE(redraw.deadline().has_value());

    ASSERT_TRUE(ui.click("game_mode", draw));
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 2);
}
