#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app_info.h"
#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"
#include "ui/top_bar_page.h"
#include "app/engine_actions.h"
#include "app/status.h"
#include "app/tabs.h"

namespace {

// The top bar's and the footer's texts, word for word.
const char* const FOOTER_TEXT =
    "Only Windows settings are changed. Your old values are saved in %APPDATA%\\ZintraBoost\\backup.json.";
const char* const NOT_ADMIN_TEXT =
    "Not running as administrator: system-wide tweaks will fail. Right-click ZintraBoost.exe > Run as administrator.";
const char* const RESTART_TEXT =
    "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).";
// The version number is written out here and again in the title, colour and update row tests, so a
// new version means changing all of them.
const char* const UPDATED_TEXT =
    "Updated to v0.10.0: new CPU boosts (boost mode Aggressive, energy preference Performance, core parking off, "
    "power mode Best performance), CPU and battery checks, AMD X3D detection.";
const char* const CHECK_BUTTON = "Check for updates";

using drawn::has_colour;
constexpr ImU32 GREEN_TEXT = drawn::GREEN, RED_TEXT = drawn::RED, AMBER_TEXT = drawn::AMBER;
constexpr ImU32 WEAK_TEXT = drawn::WEAK_TEXT;

// A push button at rest: fill gray 50 and label gray 215.
void expect_button_at_rest(const HeadlessUi& ui, const char* label) {
    // Both colours have to be somewhere in the list and others may be there too, unlike the plain
    // texts below, whose list must hold exactly one colour.
    const std::vector<ImU32> colours = ui.colours_of(label);
    EXPECT_TRUE(has_colour(colours, IM_COL32(50, 50, 50, 255))) << label;
    EXPECT_TRUE(has_colour(colours, IM_COL32(215, 215, 215, 255))) << label;
}

class Frame : public ::testing::Test {
protected:
    // The simulated PC is shared by all tests in the process, so it is reset on both sides: a
    // clock or an administrator setting left behind would change the next test.
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }

    // Apps made in the same test share ui_ and redraw_. After a second app has drawn a frame,
    // shows() speaks of that app and no longer of the first.
    AppState make_app(std::vector<std::string> args = {"ZintraBoost.exe"}) {
        return make_test_app(ui_, redraw_, std::move(args));
    }
    // update() does more than draw: it also takes the results of finished jobs and drops an
    // expired status, so tests call this to let such state move on.
    void frame(AppState& app) {
        ui_.frame([&] { update(app, ui_.fonts()); });
    }
    // Runs update() itself while clicking, so state set by the click can be read straight away. A
    // text that depends on that state is checked after one more frame().
    bool click(AppState& app, const char* label) {
        return ui_.click(label, [&] { update(app, ui_.fonts()); });
    }

    HeadlessUi ui_;
    std::shared_ptr<RedrawSignal> redraw_ = std::make_shared<RedrawSignal>();
};

}  // namespace

TEST_F(Frame, TopBarShowsTitleVersionAndTheFiveTabs) {
    AppState app = make_app();
    frame(app);
    EXPECT_TRUE(ui_.shows("ZINTRA BOOST"));
    EXPECT_TRUE(ui_.shows("v0.10.0"));
    for (const char* tab : {"Overview", "Boost", "Clean up", "THE FINALS", "Startup apps"})
        EXPECT_TRUE(ui_.shows(tab)) << tab;
    EXPECT_TRUE(ui_.shows(FOOTER_TEXT));
    EXPECT_EQ(app.selected_tab, Tab::Overview);
}

TEST_F(Frame, ClickingATabSelectsIt) {
    AppState app = make_app();
    frame(app);
    ASSERT_TRUE(click(app, "THE FINALS"));
    EXPECT_EQ(app.selected_tab, Tab::TheFinals);
    ASSERT_TRUE(click(app, "Boost"));
    EXPECT_EQ(app.selected_tab, Tab::Boost);
}

// The selected tab's label is white on its green (0, 120, 50); the others are plain text, and take
// the buttons' hovered look, label gray 245 on gray 64, while hovered.
TEST_F(Frame, TabLabelsReadOnTheirFills) {
    AppState app = make_app();
    frame(app);
    frame(app);
    const std::vector<ImU32> selected = ui_.colours_of("Overview");
    EXPECT_TRUE(has_colour(selected, IM_COL32(0, 120, 50, 255)));
    EXPECT_TRUE(has_colour(selected, IM_COL32(255, 255, 255, 255)));
    EXPECT_FALSE(has_colour(selected, IM_COL32(140, 140, 140, 255)));
    EXPECT_TRUE(has_colour(ui_.colours_of("Boost"), IM_COL32(140, 140, 140, 255)));
    ASSERT_TRUE(ui_.hover("Boost", [&] { update(app, ui_.fonts()); }));
    const std::vector<ImU32> hovered = ui_.colours_of("Boost");
    EXPECT_TRUE(has_colour(hovered, IM_COL32(64, 64, 64, 255)));
    EXPECT_TRUE(has_colour(hovered, IM_COL32(245, 245, 245, 255)));
    EXPECT_FALSE(has_colour(hovered, IM_COL32(140, 140, 140, 255)));

    // The Boost tab's "What will change" header is a button too: label gray 215 on gray 50.
    ASSERT_TRUE(click(app, "Boost"));
    frame(app);
    const std::vector<ImU32> header = ui_.colours_of("What will change");
    EXPECT_TRUE(has_colour(header, IM_COL32(50, 50, 50, 255)));
    EXPECT_TRUE(has_colour(header, IM_COL32(215, 215, 215, 255)));
    EXPECT_FALSE(has_colour(header, IM_COL32(140, 140, 140, 255)));
}

TEST_F(Frame, UpdateNoticeShowsAfterAnUpdateUntilOk) {
    AppState plain = make_app();
    plain.selected_tab = Tab::Boost;  // the Overview's check rows have "OK" badges of their own
    frame(plain);
    EXPECT_FALSE(ui_.shows(UPDATED_TEXT));
    EXPECT_FALSE(ui_.shows("OK"));

    // Only the argument differs from the plain app above, so the notice and its button come from
    // the flag that it sets.
    AppState app = make_app({"C:\\ZintraBoost.exe", "--after-update"});
    EXPECT_TRUE(app.just_updated);
    frame(app);
    EXPECT_TRUE(ui_.shows(UPDATED_TEXT));
    expect_button_at_rest(ui_, "OK");
    ASSERT_TRUE(click(app, "OK"));
    EXPECT_FALSE(app.just_updated);
    // The click clears the flag, but the notice may already have been drawn in the click's own
    // frame, so its absence is checked in a fresh one.
    frame(app);
    EXPECT_FALSE(ui_.shows(UPDATED_TEXT));
}

TEST_F(Frame, AdministratorWarningFollowsTheElevation) {
    sim::set_admin(false);
    AppState app = make_app();
    frame(app);
    EXPECT_TRUE(ui_.shows(NOT_ADMIN_TEXT));
    ASSERT_TRUE(click(app, "Boost"));  // every tab still works, the warning stays
    EXPECT_TRUE(ui_.shows(NOT_ADMIN_TEXT));

    // The elevation is set before each app is made, so the elevated half builds its own app
    // instead of reusing the first.
    sim::set_admin(true);
    AppState admin = make_app();
    frame(admin);
    EXPECT_FALSE(ui_.shows(NOT_ADMIN_TEXT));
}

TEST_F(Frame, RestartNoticeShowsWhenARestartWasRequested) {
    AppState app = make_app();
    frame(app);
    EXPECT_FALSE(ui_.shows(RESTART_TEXT));
    app.tweaks.engine.restart_waits = {0};
    frame(app);
    EXPECT_TRUE(ui_.shows(RESTART_TEXT));
}

TEST_F(Frame, TopBarAndFooterTextsHaveTheirColours) {
    sim::set_admin(false);
    AppState app = make_app({"ZintraBoost.exe", "--after-update"});
    app.tweaks.engine.restart_waits = {0};
    // A short tab: the Overview's frames run on under the footer, which the colours in its place
    // would count.
    app.selected_tab = Tab::StartupApps;
    frame(app);
    struct Case {
        const char* text;
        ImU32 colour;
    };
    const Case cases[] = {
        {"ZINTRA BOOST", GREEN_TEXT}, {"v0.10.0", WEAK_TEXT},    {UPDATED_TEXT, GREEN_TEXT},
        {NOT_ADMIN_TEXT, RED_TEXT},   {RESTART_TEXT, AMBER_TEXT}, {FOOTER_TEXT, WEAK_TEXT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_.colours_of(c.text), std::vector<ImU32>{c.colour}) << c.text;

    set_status(app, "Game mode: on", true);
    frame(app);
    EXPECT_EQ(ui_.colours_of("Game mode: on"), std::vector<ImU32>{GREEN_TEXT});
    set_status(app, "Game mode: could not write the value", false);
    frame(app);
    EXPECT_EQ(ui_.colours_of("Game mode: could not write the value"), std::vector<ImU32>{RED_TEXT});
}

TEST_F(Frame, StatusShowsForSixSecondsAndSchedulesItsExpiry) {
    sim::set_clock(50.0);
    AppState app = make_app();
    set_status(app, "Game mode: on", true);
    frame(app);
    EXPECT_TRUE(ui_.shows("Game mode: on"));
    EXPECT_FALSE(ui_.shows(FOOTER_TEXT));
    // The frame itself asks to be woken when the message turns 6 seconds old.
    ASSERT_TRUE(redraw_->deadline().has_value());
    EXPECT_LE(*redraw_->deadline(), 51.0);  // the update row's 1-second redraw comes first
    // Taking the request also removes it, so nothing pending from the first message is left for
    // the second half.
    EXPECT_TRUE(redraw_->take_due(51.0));

    sim::set_clock(54.0);
    set_status(app, "Second message", false);  // replaces the first, with its own 6 seconds
    // The first message would have ended at 50 + 6 = 56. At 59.5 the second is 5.5 seconds old, so
    // seeing it proves that its time counts from 54.
    sim::set_clock(59.5);
    frame(app);
    EXPECT_TRUE(ui_.shows("Second message"));
    EXPECT_FALSE(ui_.shows("Game mode: on"));

    // Exactly 54 + 6: at six seconds the message is already gone. The frame clears app.status
    // itself, and the footer text returns.
    sim::set_clock(60.0);
    frame(app);
    EXPECT_FALSE(app.status.has_value());
    EXPECT_FALSE(ui_.shows("Second message"));
    EXPECT_TRUE(ui_.shows(FOOTER_TEXT));
}

TEST_F(Frame, ExpiryRedrawIsRequestedAtTheMessagesSixthSecond) {
    sim::set_clock(10.0);
    AppState app = make_app();
    app.updater.status->set(UpdateStatus{UpdateState::UpToDate, {}});  // no timed redraw of its own
    set_status(app, "Done", true);
    sim::set_clock(12.5);
    frame(app);
    // 10 + 6 = 16, counted from when the message was set. Counting from the frame at 12.5 would
    // give 18.5 and leave the message up too long.
    EXPECT_EQ(redraw_->deadline(), std::optional<double>(16.0));
}

TEST_F(Frame, RestorePointResultReachesTheStatusLine) {
    struct Case {
        CommandOutput powershell;
        bool ok;
        const char* shown;
    };
    const Case cases[] = {
        {{0, "\r\n", ""}, true, "Restore point created."},
        {{0, "", "System Restore is off\r\n"}, false, "Restore point failed: System Restore is off"},
    };
    for (const Case& c : cases) {
        AppState app = make_app();
        sim::set_tool("powershell", [&](const std::vector<std::string>&) { return c.powershell; });
        start_restore_point(app);
        ASSERT_TRUE(command_working(app.changes, CommandKind::RestorePoint));
        for (int i = 0; i < 2000 && app.changes.commands.in_flight(); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame(app);  // the result is taken by whichever frame comes after the job's end
        }
        EXPECT_FALSE(app.changes.commands.in_flight());
        ASSERT_TRUE(app.status.has_value()) << c.shown;
        EXPECT_EQ(app.status->ok, c.ok);
        EXPECT_EQ(app.status->text, c.shown);
    }
}

TEST_F(Frame, CheckForUpdatesSetsTheFlagAndShowsChecking) {
    AppState app = make_app();
    app.updater.status->set(UpdateStatus{UpdateState::Failed, "could not reach the update server (timeout)"});
    frame(app);
    EXPECT_TRUE(ui_.shows("Update check: could not reach the update server (timeout)"));
    expect_button_at_rest(ui_, CHECK_BUTTON);
    ASSERT_TRUE(click(app, CHECK_BUTTON));
    // Both the flag and the new state are there right after the click, before another frame is
    // drawn.
    EXPECT_TRUE(app.updater.check_now->value.load());
    EXPECT_EQ(app.updater.status->get().state, UpdateState::Checking);
    // While the state is Checking the row has no button, so a second check cannot be asked for on
    // top of the first.
    frame(app);
    EXPECT_TRUE(ui_.shows("Checking for updates..."));
    EXPECT_FALSE(ui_.shows(CHECK_BUTTON));
}

TEST_F(Frame, CheckForUpdatesStaysInTheWindowAfterALongFailure) {
    AppState app = make_app();
    const std::string message =
        "could not reach the update server (https://updates.example.org:8443/zintraboost/stable/version.json?"
        "t=1797316646: too many redirects (more than 5))";
    app.updater.status->set(UpdateStatus{UpdateState::Failed, message});
    ui_.set_display_size(ImVec2(700.0f, 500.0f));
    frame(app);
    EXPECT_TRUE(ui_.shows("Update check: " + message));
    const DrawnItem* button = ui_.find(CHECK_BUTTON);
    ASSERT_NE(button, nullptr);
    // The right edge alone does not show that the button can be used, so it is also clicked below
    // and the flag checked.
    EXPECT_LE(button->rect.Max.x, 700.0f);
    ASSERT_TRUE(click(app, CHECK_BUTTON));
    EXPECT_TRUE(app.updater.check_now->value.load());
}

TEST_F(Frame, ABuildWithoutAReleaseKeySaysCalmlyThatUpdatesAreOff) {
    AppState app = make_app();
    EXPECT_TRUE(start_updater(app.updater, app.jobs, ReleaseSource{"https://publisher.example", {}}));
    // Drops whatever redraw is pending so far, so the deadline check below speaks only of what the
    // next frame asks for.
    redraw_->take_due(1e12);
    frame(app);
    EXPECT_TRUE(ui_.shows("Updates are off in this build"));
    EXPECT_TRUE(has_colour(ui_.colours_of("Updates are off in this build"), WEAK_TEXT));
    EXPECT_FALSE(ui_.shows(CHECK_BUTTON));
    EXPECT_FALSE(redraw_->deadline().has_value());  // nothing to follow: no timed redraw
    // That no request comes cannot be waited for, so this pause gives background work a moment in
    // which a request would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(sim::https_requests().empty());
    EXPECT_TRUE(sim::update_trace() == std::vector<std::string>{"Off"});
}

TEST_F(Frame, SmallestWindowStillShowsTheFooter) {
    AppState app = make_app({"ZintraBoost.exe", "--after-update"});
    sim::set_admin(false);
    app.is_admin = false;
    app.tweaks.engine.restart_waits = {0};
    ui_.set_display_size(ImVec2(700.0f, 500.0f));
    frame(app);
    const DrawnItem* footer = ui_.find(FOOTER_TEXT);
    const DrawnItem* restart = ui_.find(RESTART_TEXT);
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(restart, nullptr);
    EXPECT_LE(footer->rect.Max.y, 500.0f);
    EXPECT_GT(footer->rect.Min.y, restart->rect.Max.y);  // no overlap with the top bar
}

// In a window too low for a footer of several lines, a long status line is cut to one line with
// "...", and hovering it shows the whole text.
TEST_F(Frame, ALowWindowCutsALongStatusLineAndShowsItWholeOnHover) {
    AppState app = make_app();
    const std::string text = "2 tweaks could not be switched on: THE FINALS on the high-performance GPU, THE FINALS + "
                             "anti-cheat excluded from Defender scans (THE FINALS was not found. Enter its folder in "
                             "THE FINALS tab).";
    set_status(app, text, false);
    ui_.set_display_size(ImVec2(700.0f, 500.0f));
    frame(app);
    const DrawnItem* footer = ui_.find(text);
    ASSERT_NE(footer, nullptr);
    EXPECT_LT(footer->rect.GetHeight(), 2.0f * ImGui::GetTextLineHeight()) << "one line";
    const auto in_a_tooltip = [&] {
        for (const DrawnItem& item : ui_.items())
            if (item.label == text && item.window && (item.window->Flags & ImGuiWindowFlags_Tooltip) &&
                item.window->Active)
                return true;
        return false;
    };
    EXPECT_FALSE(in_a_tooltip());
    ASSERT_TRUE(ui_.hover(text, [&] { update(app, ui_.fonts()); }));
    EXPECT_TRUE(in_a_tooltip()) << "the whole status line on hover";
}

TEST(UpdateRow, TextsColoursAndButtonPerStatus) {
    struct Case {
        UpdateStatus status;
        bool busy;
        bool spinner;
        std::string text;
        Tone tone;
        bool button;
    };
    const Case cases[] = {
        {{UpdateState::Checking, {}}, false, true, "Checking for updates...", Tone::Plain, false},
        {{UpdateState::UpToDate, {}}, false, false, "v0.10.0 is the newest version (checks every 30 min)", Tone::Plain, true},
        {{UpdateState::Downloading, "0.11.0"}, false, true, "Downloading update v0.11.0...", Tone::Blue, false},
        {{UpdateState::Ready, "0.11.0"}, true, false, "v0.11.0 is ready: restarting when the current job is done", Tone::Blue, false},
        {{UpdateState::Ready, "0.11.0"}, false, false, "v0.11.0 installed, restarting...", Tone::Green, false},
        {{UpdateState::Failed, "bad file name in version.json"}, false, false, "Update check: bad file name in version.json", Tone::Amber, true},
        {{UpdateState::Off, {}}, false, false, "Updates are off in this build", Tone::Weak, false},
    };
    for (const Case& c : cases) {
        const UpdateRow row = update_row(Texts(english()), c.status, c.busy);
        EXPECT_EQ(row.spinner, c.spinner) << c.text;
        EXPECT_EQ(row.text.text, c.text);
        EXPECT_EQ(row.text.tone, c.tone) << c.text;
        EXPECT_EQ(row.check_button, c.button) << c.text;
        EXPECT_EQ(needs_timed_redraw(c.status), c.status.state == UpdateState::Checking ||
                                                    c.status.state == UpdateState::Downloading ||
                                                    c.status.state == UpdateState::Ready);
    }
}

// At the smallest width a screen allows (a 1366-pixel screen at 200 % leaves less than the usual
// 700 points), nothing on any tab reaches past the right edge of its window: rows of buttons and
// long texts wrap instead of being cut off or needing a horizontal scroll.
TEST_F(Frame, AtTheSmallestWidthNothingOnAnyTabCrossesTheRightEdge) {
    AppState app = make_app();
    sim::set_admin(false);
    app.is_admin = false;
    // With the scan, the probe and the previews finished, the tabs are measured with their results
    // filled in, not with their waiting texts.
    finish_first_scan(app);
    finish_probe(app);
    finish_previews(app);
    // A long failure line in the footer, as a revert that failed for several settings writes.
    set_status(app,
               "3 settings could not be put back: Game Mode, CPU core parking off, Hardware-accelerated GPU "
               "scheduling. Their old values stay backed up; try Revert everything again.",
               false);
    for (const float width : {700.0f, 640.0f}) {
        ui_.set_display_size(ImVec2(width, 500.0f));
        for (const Tab tab : ALL_TABS) {
            app.selected_tab = tab;
            frame(app);
            frame(app);  // a child's scroll bar comes in the frame after its content outgrew it
            // This list also holds child windows, whose content can overflow inside a main window
            // that fits. Windows not drawn in this frame keep old measurements and are skipped,
            // and tooltips and popups are not part of a tab.
            for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
                if (!window->Active || (window->Flags & (ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup)))
                    continue;
                // CursorMaxPos is the furthest point the content reached and WorkRect the area
                // meant for it. The half point allows for rounding.
                EXPECT_LE(window->DC.CursorMaxPos.x, window->WorkRect.Max.x + 0.5f)
                    << tab_label(tab) << " at " << width << " points: \"" << window->Name << "\" has content "
                    << window->DC.CursorMaxPos.x - window->WorkRect.Max.x << " points past its right edge";
            }
            // The loop above compares content with its own window; this one compares each labelled
            // item with the display. With a padding of 8 and a width of 700 the limit is 700 - 4 +
            // 0.5 = 696.5.
            for (const std::string& label : ui_.labels()) {
                const DrawnItem* item = ui_.find(label);
                // A collapsing header's frame reaches half the padding further, as Dear ImGui draws it.
                EXPECT_LE(item->rect.Max.x, width - ImGui::GetStyle().WindowPadding.x * 0.5f + 0.5f)
                    << tab_label(tab) << " at " << width << " points: \"" << label << "\" is cut off";
            }
        }
    }
}
