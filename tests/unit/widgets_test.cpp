#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "harness/headless_ui.h"
#include "sim/sim_pc.h"
#include "core/redraw.h"
#include "ui/group_frame.h"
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

namespace {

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
    const Case table[] = {{false, false, 50, 0.0f, 0, 215}, {true, false, 64, 1.0f, 150, 245}, {true, true, 40, 1.0f, 255, 255}};
    for (const Case& c : table) {
        const ButtonLook look = button_look(c.hovered, c.pressed);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.outline_points, c.outline_points);
        if (c.outline_points > 0.0f) {
            EXPECT_EQ(look.outline, c.outline);
        }
        EXPECT_EQ(look.text, c.text);
    }

    sim::reset();
    HeadlessUi ui;
    apply_style(ImGui::GetStyle());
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
    const ImRect rect = ui.find("Create restore point")->rect;
    std::vector<ImU32> at_rest = ui.colours_in(rect);
    EXPECT_TRUE(has(at_rest, gray(50)) && has(at_rest, gray(215)));
    EXPECT_FALSE(has(at_rest, gray(150)) || has(at_rest, gray(245)));

    ASSERT_TRUE(ui.hover("Create restore point", draw));
    std::vector<ImU32> hovered = ui.colours_in(rect);
    EXPECT_TRUE(has(hovered, gray(64)) && has(hovered, gray(150)) && has(hovered, gray(245)));
    EXPECT_FALSE(has(hovered, gray(215)));

    ImGui::GetIO().MouseDown[0] = true;
    ui.frame(draw);
    std::vector<ImU32> pressed = ui.colours_in(rect);
    EXPECT_TRUE(has(pressed, gray(40)) && has(pressed, gray(255)));
    EXPECT_FALSE(has(pressed, gray(245)) || has(pressed, gray(150)));
    ImGui::GetIO().MouseDown[0] = false;
    ui.frame(draw);
    EXPECT_EQ(clicks, 1);

    enabled = false;
    ASSERT_TRUE(ui.click("Create restore point", draw));
    EXPECT_EQ(clicks, 1);
    std::vector<ImU32> disabled = ui.colours_in(rect);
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
            GroupFrame frame(8.0f, scale, 300.0f, &outline);
            ImGui::Dummy(ImVec2(100.0f, 100.0f));
        }
        ImGui::End();
    };
    ui.frame(draw);
    ui.frame(draw);  // a new window is drawn from its second frame
    const ImU32 border = ImGui::GetColorU32(ImGuiCol_Border);
    const float corner = 4.0f * scale;
    float from = 1e9f, to = -1e9f;
    const ImDrawData* data = ImGui::GetDrawData();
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
    const ImU32 hover_outline = IM_COL32(150, 150, 150, 255);
    ui.frame(draw);
    const std::vector<ImU32> at_rest = ui.colours_of("Your temporary files");
    EXPECT_EQ(std::count(at_rest.begin(), at_rest.end(), hover_outline), 0);
    ASSERT_TRUE(ui.hover("Your temporary files", draw));
    const std::vector<ImU32> hovered = ui.colours_of("Your temporary files");
    EXPECT_EQ(std::count(hovered.begin(), hovered.end(), hover_outline), 1);
    ASSERT_TRUE(ui.click("Your temporary files", draw));
    EXPECT_TRUE(value);
}
