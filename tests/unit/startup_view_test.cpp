#include <gtest/gtest.h>

#include <algorithm>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "startup/startup_slice.h"
#include "app/app_start.h"
#include "ui/startup_view.h"
#include "app/carry_out.h"
#include "changes/queue.h"
#include "tweaks/tweak_slice.h"

namespace {

const char* const HKCU_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const HKLM_RUN = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const APPROVED_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Texts of the tab, as the tab is specified.
const char* const HEADER =
    "Apps that start with Windows and run in the background while you play. Switching one off works exactly like "
    "Task Manager: nothing is deleted.";
const char* const NOTE = "Keep drivers and audio tools (e.g. Realtek, NVIDIA, AMD, your mouse software) on.";
const char* const EMPTY = "No startup apps found.";

// Puts the value into the simulated registry as raw UTF-16 bytes. The list on screen does not
// change by this alone: a test has to reload or refresh afterwards.
void set_run(RegRoot root, const char* key, const std::string& name, const std::string& command) {
    sim::set_raw_value(root, key, name, REG_TYPE_SZ, sim::utf16_bytes(command, true));
}

// A null item, which is what an undrawn label gives, counts as not checked. A false result
// therefore does not prove by itself that the switch is on screen.
bool checked(const DrawnItem* item) {
    return item && (item->status & ImGuiItemStatusFlags_Checked) != 0;
}

// The tab as the window has it: the real app state on the simulated PC, whose switches run on the
// engine's queue. A click waits until its command is done.
class StartupView : public ::testing::Test {
protected:
    // The PC is reset before the app state is built, because building it already reads the startup
    // list.
    void SetUp() override {
        sim::reset();
        app_.emplace(make_test_app(ui_, std::make_shared<RedrawSignal>()));
    }
    // The app state is destroyed first, so that it does not outlive the simulated PC contents it
    // was working on.
    void TearDown() override {
        app_.reset();
        sim::reset();
    }

    void draw() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(900, 720));
        ImGui::Begin("startup", nullptr, ImGuiWindowFlags_NoDecoration);
        StartupClicks clicks;
        draw_startup_header(english_texts(), ui_.fonts(), clicks);
        draw_startup_list(startup_rows(app_->startup.entries, app_->changes), english_texts(), ui_.fonts(), nullptr, clicks);
        ImGui::End();
        // As the frame does: the clicks are carried out after drawing.
        carry_out(*app_, clicks);
    }
    void frame() {
        ui_.frame([&] { draw(); });
    }
    bool click(const std::string& label) {
        const bool clicked = ui_.click(label, [&] { draw(); });
        finish_engine_commands(ui_, *app_);
        return clicked;
    }
    size_t position(const std::string& label) const {
        const std::vector<std::string> labels = ui_.labels();
        return static_cast<size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
    }
    StartupSlice& slice() { return app_->startup; }

    HeadlessUi ui_;
    std::optional<AppState> app_;
};

}  // namespace

TEST(CommandPreview, FirstHundredFortyCharactersNothingAdded) {
    const std::string euro = "\xE2\x82\xAC";   // 3 bytes
    const std::string game = "\xF0\x9F\x8E\xAE";  // 4 bytes
    std::string mixed;
    // Even positions get the 4-byte character and odd ones the 3-byte one, so the string has 100
    // characters in 50 * 4 + 50 * 3 = 350 bytes.
    for (int i = 0; i < 100; i++)
        mixed += i % 2 ? euro : game;  // 100 characters
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The limit of 140 counts characters, not bytes. 139 letters and one euro sign make 140
    // characters in 142 bytes, so the next character is dropped whole. For the doubled mixed
    // string, 100 characters come from the first copy and 40 from the second, which are 20 of each
    // kind or 20 * 3 + 20 * 4 = 140 bytes.
    const Case cases[] = {
        {"300 ASCII characters", std::string(300, 'x'), std::string(140, 'x')},
        {"exactly 140", std::string(140, 'y'), std::string(140, 'y')},
        {"short", "C:\\a.exe", "C:\\a.exe"},
        {"empty", "", ""},
        {"multi-byte characters counted whole", std::string(139, 'a') + euro + game, std::string(139, 'a') + euro},
        {"only multi-byte", mixed + mixed, mixed + mixed.substr(0, 20 * 3 + 20 * 4)},
    };
    for (const Case& c : cases) {
        StartupEntry entry;
        entry.command = c.in;
        EXPECT_EQ(startup_row(entry).command, c.out) << c.what;
    }
}

TEST_F(StartupView, NoItemsShowsTheHeaderTheNoteAndTheEmptyLabel) {
    frame();
    const std::vector<std::string> labels = ui_.labels();
    // Comparing the complete list also proves that no other text is drawn, which single lookups
    // would not show.
    EXPECT_EQ(labels, (std::vector<std::string>{HEADER, "Refresh", NOTE, EMPTY}));
}

TEST_F(StartupView, EachItemShowsSwitchNameSourceHintAndCommand) {
    const std::string long_command = "C:\\Tools\\" + std::string(300, 'z') + ".exe";
    set_run(RegRoot::HKCU, HKCU_RUN, "Steam", "\"C:\\Program Files (x86)\\Steam\\steam.exe\" -silent");
    set_run(RegRoot::HKLM, HKLM_RUN, "RtkAudUService64", "C:\\Windows\\System32\\RtkAudUService64.exe");
    set_run(RegRoot::HKLM, HKLM_RUN, "Zipper", long_command);
    // A first byte of 0x03 marks the entry as switched off. Steam and the audio entry have no such
    // value and count as on.
    sim::set_raw_value(RegRoot::HKLM, APPROVED_RUN, "Zipper", REG_TYPE_BINARY, {0x03, 0, 0, 0});
    reload_startup(slice());
    frame();

    EXPECT_FALSE(ui_.shows(EMPTY));
    // In list order: switch (labelled with the name), name, source, hint, command.
    const std::vector<std::string> labels = ui_.labels();
    // The order follows the names and not the registry roots: Steam from HKCU stands between two
    // HKLM entries. Zipper has no known hint, so its command comes directly after the source, cut
    // to 140 characters.
    const std::vector<std::string> expected = {
        HEADER, "Refresh", NOTE,
        "RtkAudUService64", "RtkAudUService64", "All users", "Realtek audio: keep on",
        "C:\\Windows\\System32\\RtkAudUService64.exe",
        "Steam", "Steam", "Current user", "Steam: safe to switch off, it opens when you start a game",
        "\"C:\\Program Files (x86)\\Steam\\steam.exe\" -silent",
        "Zipper", "Zipper", "All users", long_command.substr(0, 140),
    };
    EXPECT_EQ(labels, expected);
    EXPECT_TRUE(checked(ui_.find("Steam")));
    EXPECT_FALSE(checked(ui_.find("Zipper")));

    // The indexes follow the same name order: entry 0 is RtkAudUService64 and entry 1 is Steam.
    const StartupRow steam = startup_row(slice().entries[1]);
    EXPECT_EQ(steam.hint_tone, Tone::Blue);
    EXPECT_EQ(startup_row(slice().entries[0]).hint_tone, Tone::Green);
}

TEST_F(StartupView, SwitchWritesTheFlagAndRefreshRereads) {
    set_run(RegRoot::HKCU, HKCU_RUN, "Discord", "C:\\Discord\\Update.exe");
    reload_startup(slice());
    frame();
    ASSERT_TRUE(click("Discord"));
    ASSERT_TRUE(app_->status);
    EXPECT_TRUE(app_->status->ok);
    EXPECT_EQ(app_->status->text, "Discord: no longer starts with Windows");
    EXPECT_EQ(sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Discord")->data[0], 0x03);
    frame();
    EXPECT_FALSE(checked(ui_.find("Discord")));

    set_run(RegRoot::HKCU, HKCU_RUN, "Spotify", "C:\\Spotify\\Spotify.exe");
    EXPECT_FALSE(ui_.shows("Spotify"));
    // Clears the message of the Discord switch, since otherwise it would look like one set by
    // Refresh.
    app_->status.reset();
    ASSERT_TRUE(click("Refresh"));
    EXPECT_FALSE(app_->status) << "Refresh sets no status";
    frame();  // the list read after the click's frame shows in the next one
    EXPECT_LT(position("Discord"), position("Spotify"));
    EXPECT_TRUE(ui_.shows("Spotify: safe to switch off"));
}

TEST_F(StartupView, FailedSwitchShowsTheOldValueAgain) {
    set_run(RegRoot::HKLM, HKLM_RUN, "SecurityHealth", "%windir%\\system32\\SecurityHealthSystray.exe");
    // Only the key with the on/off marks refuses writes. The Run key stays readable, so the entry
    // is listed and the click gets as far as the failing write.
    sim::deny_key_writes(RegRoot::HKLM, APPROVED_RUN);
    reload_startup(slice());
    frame();
    ASSERT_TRUE(checked(ui_.find("SecurityHealth")));
    ASSERT_TRUE(click("SecurityHealth"));
    ASSERT_TRUE(app_->status);
    EXPECT_FALSE(app_->status->ok);
    EXPECT_EQ(app_->status->text, std::string("could not open ") + APPROVED_RUN + " (run as administrator?)");
    frame();
    EXPECT_TRUE(checked(ui_.find("SecurityHealth")));
    EXPECT_TRUE(slice().entries[0].enabled);
}

// Builds its own app state after the registry value is planted, because the fixture's was made on
// an empty PC and could not show that the list is read at start. Drawing goes through update,
// which includes the tab buttons and the status line.
TEST_F(StartupView, TabButtonReloadsAndAFailedSwitchTurnsTheStatusLineRed) {
    set_run(RegRoot::HKLM, HKLM_RUN, "SecurityHealth", "%windir%\\system32\\SecurityHealthSystray.exe");
    AppState app = make_test_app(ui_, std::make_shared<RedrawSignal>());
    ASSERT_EQ(app.startup.entries.size(), 1u) << "read at start";
    const auto draw_app = [&] { update(app, ui_.fonts()); };

    // Every click on the tab button reads the list again, also when the tab is already selected.
    set_run(RegRoot::HKCU, HKCU_RUN, "Discord", "C:\\Discord\\Update.exe");
    ui_.frame(draw_app);
    ASSERT_TRUE(ui_.click("Startup apps", draw_app));
    EXPECT_EQ(app.selected_tab, Tab::StartupApps);
    EXPECT_TRUE(ui_.shows(NOTE));
    EXPECT_TRUE(ui_.shows("Discord: safe to switch off, open it when you need it"));
    set_run(RegRoot::HKCU, HKCU_RUN, "OneDrive", "C:\\OneDrive\\OneDrive.exe");
    ASSERT_TRUE(ui_.click("Startup apps", draw_app));
    // SecurityHealth, Discord and OneDrive: the last was added while the tab was already open, so
    // the count reaches 3 only if the second click read the list again.
    EXPECT_EQ(app.startup.entries.size(), 3u);

    sim::deny_key_writes(RegRoot::HKLM, APPROVED_RUN);
    ASSERT_TRUE(ui_.click("SecurityHealth", draw_app));
    finish_engine_commands(ui_, app);
    const std::string error = std::string("could not open ") + APPROVED_RUN + " (run as administrator?)";
    ASSERT_TRUE(app.status);
    EXPECT_FALSE(app.status->ok) << "shown in red";
    EXPECT_EQ(app.status->text, error);
    ui_.frame(draw_app);
    EXPECT_TRUE(ui_.shows(error));
    EXPECT_TRUE(checked(ui_.find("SecurityHealth")));

    // The denial covers the HKLM key alone. Discord lives in HKCU, so its switch works and its
    // message replaces the error.
    ASSERT_TRUE(ui_.click("Discord", draw_app));
    finish_engine_commands(ui_, app);
    ASSERT_TRUE(app.status);
    EXPECT_TRUE(app.status->ok);
    EXPECT_EQ(app.status->text, "Discord: no longer starts with Windows");
}

// A startup switch runs on the engine's queue. While it works, its knob shows the position asked
// for and no startup switch takes a click; a switch asked for while a detection runs waits for it.
TEST_F(StartupView, AWorkingSwitchShowsThePositionAskedForAndHoldsTheOthers) {
    set_run(RegRoot::HKCU, HKCU_RUN, "Discord", "C:\\Discord\\Update.exe");
    set_run(RegRoot::HKCU, HKCU_RUN, "Steam", "C:\\Steam\\steam.exe");
    reload_startup(slice());
    ChangeQueue queue(JobContext{std::make_shared<BusyFlag>(), nullptr});
    queue.queued.push_back(startup_switch_command(1, slice().entries[1], false));

    const std::vector<StartupRow> rows = startup_rows(slice().entries, queue);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_FALSE(rows[1].enabled) << "shows the position asked for";
    EXPECT_FALSE(rows[0].switch_enabled);
    EXPECT_FALSE(rows[1].switch_enabled);

    const std::vector<StartupRow> idle = startup_rows(slice().entries, app_->changes);
    EXPECT_TRUE(idle[0].switch_enabled && idle[1].switch_enabled);

    // Asked for while "Scan again" works: it waits its turn and then runs; a second one meanwhile
    // is refused.
    request_engine_command(*app_, EngineCommand{CommandKind::ScanAgain});
    switch_startup_item(*app_, 0, false);
    switch_startup_item(*app_, 1, false);
    ASSERT_TRUE(app_->status);
    EXPECT_EQ(app_->status->text, "Wait until the running action is done.");
    finish_engine_commands(ui_, *app_);
    EXPECT_EQ(sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Discord")->data[0], 0x03);
    EXPECT_FALSE(sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Steam")) << "the refused switch wrote nothing";
    EXPECT_TRUE(slice().entries[1].enabled);
    EXPECT_FALSE(slice().entries[0].enabled);
    EXPECT_EQ(app_->status->text, "Discord: no longer starts with Windows");
}
