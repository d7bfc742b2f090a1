// Settings files in the window: "Save these settings..." on one PC, "Open settings..." on another,
// the preview of what the file would do there, and "Apply these settings", which must set the PC
// exactly as the command line's --apply does with the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "cli/cli_run.h"
#include "crash/pc_picture.h"
#include "harness/test_app.h"
#include "history/history.h"
#include "platform/files.h"
#include "profile/profile.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"
#include "tweaks/settings_words.h"
#include "ui/settings_preview_page.h"

namespace {

const char* const SAVED = "C:\\Users\\Player\\Documents\\ZintraBoost settings.json";
const char* const PERSONALIZE = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A PC whose transparency is on (its tweak reads Off) and whose GPU runs HAGS or cannot.
void seed_pc(bool hags_supported) {
    sim::reset();
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    sim::set_gpu_scheduling(GpuScheduling{hags_supported, false});
}

class SettingsFile : public ::testing::Test {
protected:
    void TearDown() override {
        app_.reset();
        sim::reset();
    }
    void start() {
        app_.emplace(make_test_app(ui_, std::make_shared<RedrawSignal>()));
        select_tab(*app_, Tab::Boost);
        ui_.frame(draw());
    }
    std::function<void()> draw() {
        return [this] { update(*app_, ui_.fonts()); };
    }
    bool click(const std::string& label) {
        const bool clicked = ui_.click(label, draw());
        finish_engine_commands(ui_, *app_);
        return clicked;
    }
    size_t index_of(const char* id) const { return tweak_index(app_->tweaks.engine.catalog, id).value(); }

    HeadlessUi ui_;
    std::optional<AppState> app_;
};

const PreviewList* list_named(const SettingsPreviewPage& page, const std::string& start) {
    for (const PreviewList& list : page.lists)
        if (list.heading.compare(0, start.size(), start) == 0)
            return &list;
    return nullptr;
}

bool holds(const PreviewList* list, const std::string& line) {
    return list && std::find(list->lines.begin(), list->lines.end(), line) != list->lines.end();
}

}  // namespace

TEST_F(SettingsFile, SavedOnOnePcOpenedAndAppliedOnAnotherAsTheCommandLineDoes) {
    // The first PC: transparency off and HAGS on (it waits for a restart there).
    seed_pc(true);
    start();
    switch_tweak(*app_, index_of("transparency_off"), true);
    finish_engine_commands(ui_, *app_);
    switch_tweak(*app_, index_of("hags"), true);
    finish_engine_commands(ui_, *app_);
    ASSERT_TRUE(create_directories("C:\\Users\\Player\\Documents"));  // the dialog picks an existing folder
    sim::set_file_dialog_answer(std::string(SAVED));
    ASSERT_TRUE(click("Save these settings..."));
    EXPECT_EQ(sim::file_dialogs_shown(), std::vector<std::string>{"save ZintraBoost settings.json"});
    ASSERT_TRUE(app_->status);
    EXPECT_EQ(app_->status->text, std::string("Settings saved to ") + SAVED);
    const std::optional<std::string> file = sim::file_content(SAVED);
    ASSERT_TRUE(file);
    app_.reset();

    // Another PC, whose GPU cannot run HAGS.
    seed_pc(false);
    sim::add_file(SAVED, *file);
    const PcPicture before = take_picture();
    start();
    sim::set_file_dialog_answer(std::string(SAVED));
    ASSERT_TRUE(click("Open settings..."));
    const std::optional<SettingsPreviewPage> page = settings_preview_page(*app_);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, std::string("Settings from ") + SAVED);
    EXPECT_TRUE(holds(list_named(*page, "Will be switched on ("), "Transparency effects off"));
    EXPECT_TRUE(holds(list_named(*page, "Already on ("), "Game Mode"));
    const PreviewList* cannot = list_named(*page, "Cannot be applied here (");
    ASSERT_TRUE(cannot);
    ASSERT_EQ(cannot->lines.size(), 1u);
    EXPECT_EQ(cannot->lines[0].rfind("Hardware-accelerated GPU scheduling: ", 0), 0u) << cannot->lines[0];
    EXPECT_EQ(page->apply_label, "Apply these settings");
    EXPECT_TRUE(page->apply_enabled);
    EXPECT_TRUE(differences(before, take_picture()).empty()) << "opening changes nothing";

    ui_.frame(draw());
    ASSERT_TRUE(click("Apply these settings"));
    EXPECT_FALSE(app_->opened_settings) << "the file closes once applied";
    const PcPicture by_window = take_picture();
    EXPECT_FALSE(differences(before, by_window).empty());
    app_.reset();

    // The same PC and file through the command line.
    seed_pc(false);
    sim::add_file(SAVED, *file);
    ASSERT_EQ(command_line_main({"ZintraBoost.exe", "--apply", SAVED}, [](std::chrono::seconds) { return false; }), 0);
    for (const std::string& line : differences(by_window, take_picture()))
        ADD_FAILURE() << "the window and the command line differ: " << line;
}

// A refused file says why in the status line and opens nothing; Cancel closes an opened file
// without a change; a cancelled dialog does nothing at all.
TEST_F(SettingsFile, ARefusedFileOpensNothingAndCancelChangesNothing) {
    seed_pc(true);
    sim::add_file("C:\\bad.json", "{\"format\": \"ZintraBoost settings\", \"version\": 2, \"tweaks_on\": []}");
    sim::add_file("C:\\good.json", "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": [\"transparency_off\"]}");
    start();
    const PcPicture before = take_picture();

    ASSERT_TRUE(click("Open settings..."));  // the dialog is cancelled
    EXPECT_FALSE(app_->opened_settings);
    EXPECT_FALSE(app_->status);

    sim::set_file_dialog_answer(std::string("C:\\bad.json"));
    ASSERT_TRUE(click("Open settings..."));
    EXPECT_FALSE(app_->opened_settings);
    ASSERT_TRUE(app_->status);
    EXPECT_FALSE(app_->status->ok);
    EXPECT_EQ(app_->status->text, "This settings file is for a newer Zintra Boost (version 2); this one reads version 1.");

    sim::set_file_dialog_answer(std::string("C:\\good.json"));
    ASSERT_TRUE(click("Open settings..."));
    ASSERT_TRUE(app_->opened_settings);
    ui_.frame(draw());
    EXPECT_TRUE(ui_.shows("  Transparency effects off"));
    ASSERT_TRUE(click("Cancel"));
    EXPECT_FALSE(app_->opened_settings);
    ui_.frame(draw());
    EXPECT_FALSE(ui_.shows("Apply these settings"));
    EXPECT_TRUE(differences(before, take_picture()).empty());
}

// Every tweak the file names is in exactly one list, and its count is what it lists: a tweak the
// power plan's switch turns on is listed with the plan; the game's tweaks on a PC without the game
// cannot be applied here and are not tried, so applying the file fails nothing.
TEST_F(SettingsFile, EachTweakOfTheFileIsInOneListAndAPcWithoutTheGameFailsNothing) {
    seed_pc(true);
    const char* const file = "C:\\Deploy\\settings.json";
    sim::add_file(file, "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": [\"finals_gpu\", "
                        "\"defender_exclusion\", \"power_plan\", \"power_mode_best\", \"transparency_off\", "
                        "\"game_mode\"]}");
    start();
    ASSERT_FALSE(app_->game.folder) << "THE FINALS is not on this PC";
    sim::set_file_dialog_answer(std::string(file));
    ASSERT_TRUE(click("Open settings..."));
    ui_.frame(draw());
    const std::optional<SettingsPreviewPage> page = settings_preview_page(*app_);
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->apply_preview.empty()) << "the preview was read";
    const PreviewList* on = list_named(*page, "Will be switched on (");
    ASSERT_TRUE(on);
    EXPECT_EQ(on->heading, "Will be switched on (3)");
    const std::vector<std::string> expected_titles = {"Ultimate Performance power plan",
                                                      "Windows power mode: Best performance",
                                                      "Transparency effects off"};
    std::vector<std::string> titles;
    for (const PreviewRow& row : page->apply_preview)
        if (row.tweak)
            titles.push_back(row.text);
    EXPECT_EQ(titles, expected_titles);
    const auto mode = std::find(on->lines.begin(), on->lines.end(), "Windows power mode: Best performance");
    ASSERT_NE(mode, on->lines.end());
    ASSERT_NE(mode + 1, on->lines.end());
    EXPECT_EQ(*(mode + 1), "    on with Ultimate Performance power plan");
    EXPECT_TRUE(holds(list_named(*page, "Already on ("), "Game Mode"));
    const PreviewList* cannot = list_named(*page, "Cannot be applied here (");
    ASSERT_TRUE(cannot);
    EXPECT_EQ(cannot->lines, (std::vector<std::string>{
                                 "THE FINALS on the high-performance GPU: THE FINALS was not found",
                                 "THE FINALS + anti-cheat excluded from Defender scans: THE FINALS was not found"}));

    ASSERT_TRUE(click("Apply these settings"));
    ASSERT_TRUE(app_->status);
    EXPECT_TRUE(app_->status->ok) << app_->status->text;
    EXPECT_EQ(app_->status->text, "Your settings are on. Your old settings are backed up.");
}

// A file's cleaning leaves the same history from the window and from the command line: the
// switches' events and one "Clean up" event. The window cleans while the switches run, so either
// may end first: the histories are compared as sets.
TEST_F(SettingsFile, TheWindowAndTheCommandLineLeaveTheSameHistoryOfACleaning) {
    const char* const file = "C:\\Deploy\\clean.json";
    const char* const history = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\history.jsonl";
    const std::string text = "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": "
                             "[\"transparency_off\"], \"clean\": [\"thumbs\"]}";
    const auto seed = [&] {
        seed_pc(true);
        sim::set_environment("APPDATA", std::string("C:\\Users\\Player\\AppData\\Roaming"));
        sim::add_file(file, text);
    };
    // What a history says, without when and from where.
    const auto said = [&] {
        std::vector<std::string> lines;
        for (const HistoryEvent& event : parse_history(sim::file_content(history).value_or("")))
            if (event.action.rfind("Command line", 0) != 0)  // the run's own line, which the window has not
                lines.push_back(event.action + " | " + event.title + " | " + event.change + " | " +
                                (event.ok ? "ok" : event.error));
        std::sort(lines.begin(), lines.end());
        return lines;
    };

    seed();
    start();
    sim::set_file_dialog_answer(std::string(file));
    ASSERT_TRUE(click("Open settings..."));
    ui_.frame(draw());
    ASSERT_TRUE(click("Apply these settings"));
    for (int i = 0; i < 2000 && (app_->cleaner.run.in_flight() || app_->cleaner.report.empty()); i++) {
        ui_.frame(draw());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(app_->cleaner.report.empty()) << "the cleaning ended";
    const std::vector<std::string> by_window = said();
    app_.reset();
    ASSERT_EQ(by_window.size(), 2u);
    EXPECT_EQ(by_window[0].rfind("Clean up | 1 category | ", 0), 0u) << by_window[0];

    seed();
    ASSERT_EQ(command_line_main({"ZintraBoost.exe", "--apply", file}, [](std::chrono::seconds) { return false; }), 0);
    EXPECT_EQ(said(), by_window);
}

// When switches of the file fail, the status line names each of them and why: the tweaks and the
// startup items alike.
TEST_F(SettingsFile, EveryFailedSwitchOfTheFileIsNamedOnTheStatusLine) {
    seed_pc(true);
    const char* const file = "C:\\Deploy\\failing.json";
    sim::set_raw_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Discord", REG_TYPE_SZ,
                       sim::utf16_bytes("C:\\Discord\\Update.exe", true));
    sim::add_file(file, "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": [\"transparency_off\"], "
                        "\"startup_off\": [\"Discord\"]}");
    start();
    sim::fail_key_sets(RegRoot::HKCU, PERSONALIZE, 5);
    sim::fail_key_sets(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run", 5);
    sim::set_file_dialog_answer(std::string(file));
    ASSERT_TRUE(click("Open settings..."));
    ui_.frame(draw());
    ASSERT_TRUE(click("Apply these settings"));
    ASSERT_TRUE(app_->status);
    EXPECT_FALSE(app_->status->ok);
    EXPECT_EQ(app_->status->text,
              "1 tweak could not be switched on: Transparency effects off (could not write "
              "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\EnableTransparency (error 5)). "
              "Discord: could not write Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run\\"
              "Discord (error 5)");
}
