#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/tabs.h"
#include "window/shortcuts.h"
#include "window/text_size.h"

TEST(TextSize, StepsRunFromEightyToTwoHundredPercent) {
    std::vector<int> up{80};
    while (larger_text(up.back()) != up.back())
        up.push_back(larger_text(up.back()));
    EXPECT_EQ(up, (std::vector<int>{80, 90, 100, 110, 125, 140, 160, 180, 200}));

    std::vector<int> down{200};
    while (smaller_text(down.back()) != down.back())
        down.push_back(smaller_text(down.back()));
    EXPECT_EQ(down, (std::vector<int>{200, 180, 160, 140, 125, 110, 100, 90, 80}));

    struct Case {
        int remembered, step;
    };
    for (const Case c : {Case{100, 100}, Case{130, 125}, Case{0, 80}, Case{-5, 80}, Case{5000, 200}, Case{95, 90}}) {
        SCOPED_TRACE(c.remembered);
        EXPECT_EQ(text_step(c.remembered), c.step);
    }
    EXPECT_EQ(larger_text(130), 140);  // from the nearest step
}

TEST(Shortcuts, TabStepsControlsAndCtrlKeysStepTabsAndTextSize) {
    struct Case {
        unsigned key;
        bool ctrl, shift, alt;
        Shortcut expected;
    };
    const Case cases[] = {
        {0x09, true, false, false, Shortcut::NextTab},       // Ctrl+Tab
        {0x09, true, true, false, Shortcut::PreviousTab},    // Ctrl+Shift+Tab
        {0x09, false, false, false, Shortcut::NextControl},      // Tab, never the Down arrow
        {0x09, false, true, false, Shortcut::PreviousControl},   // Shift+Tab, never the Up arrow
        {0x09, false, false, true, Shortcut::None},              // Alt+Tab belongs to Windows
        {0xBB, true, false, false, Shortcut::TextLarger},    // Ctrl+=
        {0xBB, true, true, false, Shortcut::TextLarger},     // Ctrl++ on a US layout
        {0x6B, true, false, false, Shortcut::TextLarger},    // Ctrl and the keypad's +
        {0xBD, true, false, false, Shortcut::TextSmaller},   // Ctrl+-
        {0x6D, true, false, false, Shortcut::TextSmaller},   // keypad -
        {0x30, true, false, false, Shortcut::TextNormal},    // Ctrl+0
        {0x60, true, false, false, Shortcut::TextNormal},    // keypad 0
        {0x30, false, false, false, Shortcut::None},         // a plain 0 is typed
        {0x30, true, true, false, Shortcut::None},           // Ctrl+Shift+0 is no text size
        {0x09, true, false, true, Shortcut::None},           // Ctrl+Alt+Tab belongs to Windows
        {0x09, false, true, true, Shortcut::None},           // Alt+Shift+Tab too
        {0xBB, true, false, true, Shortcut::None},           // AltGr
        {0x41, true, false, false, Shortcut::None},          // Ctrl+A belongs to text fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shortcut_for(c.key, c.ctrl, c.shift, c.alt), c.expected);
    }
}

TEST(Shortcuts, TabStepsGoRoundTheTabBar) {
    EXPECT_EQ(tab_beside(Tab::Overview, 1), Tab::Boost);
    EXPECT_EQ(tab_beside(Tab::Boost, -1), Tab::Overview);
    EXPECT_EQ(tab_beside(Tab::History, 1), Tab::Overview);
    EXPECT_EQ(tab_beside(Tab::Overview, -1), Tab::History);
}

namespace {

// Where a control was when the focus reached it, in the window's layout: its place in the scroll
// area as if the area had not scrolled.
ImRect laid_out(const DrawnItem& item) {
    ImRect rect = item.rect;
    const ImGuiWindow* window = GImGui->NavWindow;
    if (window)
        rect.Translate(window->Scroll);
    return rect;
}

// Reading order: along a line (controls that share some height) from left to right, then down.
bool reads_before(const ImRect& a, const ImRect& b) {
    const bool same_line = a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    return same_line ? a.Min.x < b.Min.x : a.Min.y < b.Min.y;
}

class FocusOrder : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }

    // The tab opened as a click on its button opens it, and the jobs it starts finished, with no
    // control focused yet.
    AppState open_tab(Tab tab) {
        ui_.reset();  // its context goes before the next one's comes
        ui_ = std::make_unique<HeadlessUi>();
        AppState app = make_test_app(*ui_, redraw_);
        TopBarClicks clicks;
        clicks.select = tab;
        carry_out(app, clicks);
        const auto busy = [&app] {
            return app.cleaner.measure.in_flight() || app.changes.commands.in_flight() || app.tweaks.preview_due ||
                   app.tweaks.preview_job.in_flight();
        };
        for (int i = 0; i < 4000 && (i < 2 || busy()); i++) {
            ui_->frame([&] { update(app, ui_->fonts()); });
            if (busy())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ui_->frame([&] { update(app, ui_->fonts()); });
        return app;
    }

    std::unique_ptr<HeadlessUi> ui_;
    std::shared_ptr<RedrawSignal> redraw_ = std::make_shared<RedrawSignal>();
};

}  // namespace

// Tab from the first control reaches every control of the window once, along each row and then
// down, and comes round to the first again; Shift+Tab goes back the same way.
TEST_F(FocusOrder, TabVisitsEveryControlInReadingOrderAndShiftTabGoesBack) {
    const struct {
        Tab tab;
        std::vector<std::string> in_a_row;  // labels that Tab reaches one after the other
    } cases[] = {
        {Tab::Overview, {"Overview", "Boost", "Clean up", "THE FINALS", "Startup apps", "History"}},
        {Tab::Boost, {"Create restore point", "Save these settings...", "Open settings..."}},
        {Tab::CleanUp, {}},
        {Tab::TheFinals, {}},
        {Tab::StartupApps, {}},
        {Tab::History, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tab_label(c.tab));
        AppState app = open_tab(c.tab);
        const auto draw = [&](int step) { update(app, ui_->fonts(), step); };
        const std::vector<DrawnItem> controls = ui_->focusable();
        ASSERT_GT(controls.size(), 6u);

        // The window opens with the focus, not yet shown, on its first control.
        const DrawnItem* first = ui_->nav_item();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->id, controls.front().id) << first->label;
        std::vector<ImGuiID> forward{first->id};
        std::vector<std::string> labels{first->label};
        ImRect last_place = first->rect;
        for (size_t i = 1; i < controls.size(); i++) {
            ui_->press_tab(false, draw);
            const DrawnItem* at = ui_->nav_item();
            ASSERT_NE(at, nullptr) << "Tab " << i << " after " << labels.back();
            const ImRect place = laid_out(*at);
            EXPECT_TRUE(reads_before(last_place, place)) << labels.back() << " then " << at->label;
            last_place = place;
            forward.push_back(at->id);
            labels.push_back(at->label);
        }
        std::vector<ImGuiID> expected;
        for (const DrawnItem& control : controls)
            expected.push_back(control.id);
        std::vector<ImGuiID> visited = forward;
        std::sort(expected.begin(), expected.end());
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, expected) << "every control once";

        const auto row = std::search(labels.begin(), labels.end(), c.in_a_row.begin(), c.in_a_row.end());
        EXPECT_TRUE(c.in_a_row.empty() || row != labels.end()) << c.in_a_row.front() << "... not one after the other";

        ui_->press_tab(false, draw);
        ASSERT_NE(ui_->nav_item(), nullptr);
        EXPECT_EQ(ui_->nav_item()->id, forward.front()) << "round from the last control to the first";
        std::vector<ImGuiID> backward;
        for (size_t i = 0; i < forward.size(); i++) {
            ui_->press_tab(true, draw);
            ASSERT_NE(ui_->nav_item(), nullptr) << "Shift+Tab " << i + 1;
            backward.push_back(ui_->nav_item()->id);
        }
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward) << "Shift+Tab goes back the way Tab came, round from the first to the last";
    }
}

// Ctrl+Tab leaves the focus on a control of the tab it left: Tab then starts at the first control
// of the window, Shift+Tab at the last, rather than doing nothing.
TEST_F(FocusOrder, AfterTheTabChangesTabStartsAtEitherEnd) {
    AppState app = open_tab(Tab::Boost);
    const auto draw = [&](int step) { update(app, ui_->fonts(), step); };
    for (int shift = 0; shift < 2; shift++) {
        TopBarClicks boost;
        boost.select = Tab::Boost;
        carry_out(app, boost);
        ui_->frame([&] { draw(0); });
        for (int i = 0; i < 100 && ui_->nav_label() != "transparency_off"; i++)
            ui_->press_tab(false, draw);  // to the last switch
        ASSERT_NE(ui_->nav_item(), nullptr);
        ASSERT_EQ(ui_->nav_item()->label, "transparency_off");
        TopBarClicks overview;
        overview.select = Tab::Overview;
        carry_out(app, overview);
        ui_->frame([&] { draw(0); });
        const std::vector<DrawnItem> controls = ui_->focusable();
        ui_->press_tab(shift == 1, draw);
        ASSERT_NE(ui_->nav_item(), nullptr) << "shift " << shift;
        EXPECT_EQ(ui_->nav_item()->id, shift ? controls.back().id : controls.front().id) << ui_->nav_item()->label;
    }
}

// The focus frame is the only sign of where the keys are: it is not drawn before a key is used,
// and Tab and Shift+Tab each show it around the control they reach.
TEST_F(FocusOrder, TabShowsTheFocusFrameAroundTheControlItReaches) {
    AppState app = open_tab(Tab::Boost);
    const auto draw = [&](int step) { update(app, ui_->fonts(), step); };
    const auto framed = [&] {
        const DrawnItem* at = ui_->nav_item();
        if (!at)
            return false;
        ImRect around = at->rect;
        around.Expand(4.0f);
        return drawn::has_colour(ui_->colours_in(around), drawn::FOCUS_FRAME);
    };
    EXPECT_FALSE(framed()) << "the window opens without a focus frame";
    for (const bool shift : {false, false, true}) {
        ui_->press_tab(shift, draw);
        ASSERT_NE(ui_->nav_item(), nullptr);
        EXPECT_TRUE(framed()) << (shift ? "Shift+Tab" : "Tab") << " to " << ui_->nav_item()->label;
    }
    // Only the focused control looks hovered: another tab's label keeps its gray 140.
    ASSERT_NE(ui_->nav_item()->label, "Clean up");
    const std::vector<ImU32> label = ui_->colours_of("Clean up");
    EXPECT_TRUE(drawn::has_colour(label, IM_COL32(140, 140, 140, 255)));
    EXPECT_FALSE(drawn::has_colour(label, IM_COL32(245, 245, 245, 255))) << "drawn as hovered";
}
