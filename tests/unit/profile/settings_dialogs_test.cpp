// The Boost tab's "Save these settings..." and "Open settings...": what each dialog's answer does,
// what the status line says, and when the opened file's apply button can be pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/carry_out.h"
#include "app/engine_actions.h"
#include "harness/tool_gate.h"
#include "platform/files.h"
#include "profile/profile.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"
#include "tweaks/settings_words.h"
#include "ui/settings_preview_page.h"
#include "unit/app/app_core_fixture.h"

using namespace app_test;

namespace {

const char* const SAVED = "C:\\Users\\Player\\Documents\\ZintraBoost settings.json";
const char* const OPENED = "C:\\Deploy\\settings.json";

void press(AppState& app, bool BoostClicks::*button) {
    BoostClicks clicks;
    clicks.*button = true;
    begin_frame(app);
    carry_out(app, clicks);
}

size_t index_of(const AppState& app, const char* id) {
    return tweak_index(app.tweaks.engine.catalog, id).value();
}

std::string file_with(const std::string& members) {
    return "{\"format\": \"ZintraBoost settings\", \"version\": 1, " + members + "}";
}

}  // namespace

// A cancelled Save writes nothing and says nothing; an answered one writes the tweaks that are on
// and says where; one that cannot be written says why, as a failure.
TEST_F(WindowlessApp, SaveWritesWhereTheDialogSaysOrSaysWhyNot) {
    AppState& app = start();
    settle();
    switch_tweak(app, index_of(app, "transparency_off"), true);
    settle();
    app.status.reset();

    press(app, &BoostClicks::save_settings);
    EXPECT_EQ(sim::file_dialogs_shown(), std::vector<std::string>{"save ZintraBoost settings.json"});
    EXPECT_FALSE(sim::file_content(SAVED));
    EXPECT_FALSE(app.status) << "a cancelled dialog says nothing";

    ASSERT_TRUE(create_directories("C:\\Users\\Player\\Documents"));
    sim::set_file_dialog_answer(std::string(SAVED));
    press(app, &BoostClicks::save_settings);
    ASSERT_TRUE(app.status);
    EXPECT_TRUE(app.status->ok);
    EXPECT_EQ(app.status->text, std::string("Settings saved to ") + SAVED);
    const Result<Profile> saved = read_profile(sim::file_content(SAVED).value_or(""), profile_vocabulary());
    ASSERT_TRUE(saved.ok()) << saved.error();
    const std::vector<std::string>& on = saved.value().tweaks_on;
    EXPECT_NE(std::find(on.begin(), on.end(), "transparency_off"), on.end());
    EXPECT_EQ(std::find(on.begin(), on.end(), "mouse_accel_off"), on.end());

    sim::lock_file(SAVED);  // another program holds it open
    press(app, &BoostClicks::save_settings);
    ASSERT_TRUE(app.status);
    EXPECT_FALSE(app.status->ok);
    EXPECT_EQ(app.status->text.rfind("Could not save the settings: ", 0), 0u) << app.status->text;
}

// The opened file's button: "Apply these settings" while the file would change something (a
// cleaning counts), "This PC already has these settings" and off when it would not; off during the
// first scan and while another change runs. It follows a switch made while the file is open.
TEST_F(WindowlessApp, TheOpenedFilesButtonSaysWhetherItWouldChangeAnything) {
    const struct {
        const char* what;
        std::string file;
        const char* label;
        bool enabled;
    } cases[] = {
        {"a tweak to switch on", file_with("\"tweaks_on\": [\"transparency_off\"], \"leave_alone\": []"),
         "Apply these settings", true},
        {"nothing to change", file_with("\"tweaks_on\": [\"game_mode\"]"), "This PC already has these settings", false},
        {"only a cleaning", file_with("\"tweaks_on\": [], \"clean\": [\"thumbs\"]"), "Apply these settings", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AppState& app = start();
        settle();
        sim::add_file(OPENED, c.file);
        sim::set_file_dialog_answer(std::string(OPENED));
        press(app, &BoostClicks::open_settings);
        settle();  // the file's preview is read on the engine's queue
        EXPECT_EQ(sim::file_dialogs_shown().size(), 1u);
        ASSERT_TRUE(app.opened_settings);
        const std::optional<SettingsPreviewPage> page = settings_preview_page(app);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title, std::string("Settings from ") + OPENED);
        EXPECT_EQ(page->apply_label, c.label);
        EXPECT_EQ(page->apply_enabled, c.enabled);
        TearDown();
    }
}

TEST_F(WindowlessApp, TheOpenedFilesButtonWaitsForTheFirstScanAndAnotherChange) {
    sim::add_file(OPENED, file_with("\"tweaks_on\": [\"transparency_off\", \"mouse_accel_off\"]"));
    sim::set_file_dialog_answer(std::string(OPENED));
    {
        ToolGate gate;  // the first scan waits in its first console tool
        AppState& app = start();
        ASSERT_TRUE(gate.wait_for_a_tool());
        press(app, &BoostClicks::open_settings);
        ASSERT_TRUE(app.opened_settings);
        EXPECT_FALSE(settings_preview_page(app)->apply_enabled) << "during the first scan";
        gate.open();
    }
    settle();
    AppState& app = *this->app;
    EXPECT_TRUE(settings_preview_page(app)->apply_enabled);
    {
        ToolGate gate;  // the restore point's PowerShell waits here
        start_restore_point(app);
        ASSERT_TRUE(gate.wait_for_a_tool());
        switch_tweak(app, index_of(app, "mouse_accel_off"), true);  // waits for the restore point
        EXPECT_FALSE(settings_preview_page(app)->apply_enabled) << "while another change waits";
        gate.open();
    }
    settle();
    const std::optional<SettingsPreviewPage> page = settings_preview_page(app);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->apply_enabled);
    ASSERT_FALSE(page->lists.empty());
    EXPECT_EQ(page->lists[0].heading, "Will be switched on (1)") << "the switch made meanwhile is followed";

    switch_tweak(app, index_of(app, "transparency_off"), true);
    settle();
    EXPECT_EQ(settings_preview_page(app)->apply_label, "This PC already has these settings");
    EXPECT_FALSE(settings_preview_page(app)->apply_enabled);
}
