// Every job a click starts can be refused: the system gives no thread for it, or the updater has
// claimed its restart in that very frame. Each refusal says so on the status line, in the words of
// the action that was asked for, and the pages say why their buttons are off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/carry_out.h"
#include "app/clicks.h"
#include "clean/cleaner_slice.h"
#include "sim/sim_pc.h"
#include "sysfacts/live_readings.h"
#include "tweaks/catalog.h"
#include "ui/boost_page.h"
#include "ui/cleanup_page.h"
#include "ui/overview_page.h"
#include "unit/app/app_core_fixture.h"

using namespace app_test;

namespace {

const char* const SETTINGS = "C:\\Deploy\\settings.json";

size_t index_of(const AppState& app, const char* id) {
    return tweak_index(app.tweaks.engine.catalog, id).value();
}

// A frame in which the tab's clicks were these.
template <class Clicks>
void click(AppState& app, const Clicks& clicks) {
    begin_frame(app);
    carry_out(app, clicks);
}

// A frame in which one button of a tab was pressed.
template <class Clicks>
void press(AppState& app, bool Clicks::*button) {
    Clicks clicks;
    clicks.*button = true;
    click(app, clicks);
}

BoostClicks toggle(size_t index, bool on) {
    BoostClicks clicks;
    clicks.toggle = std::make_pair(index, on);
    return clicks;
}

OverviewClicks optimize(size_t index) {
    OverviewClicks clicks;
    clicks.optimize = index;
    return clicks;
}

StartupClicks startup_switch(size_t row, bool on) {
    StartupClicks clicks;
    clicks.switched = StartupSwitch{row, on};
    return clicks;
}

// One click of the window and the action its refusal names.
struct Click {
    const char* what;
    std::function<void(AppState&)> click;
    const char* prefix;  // the status line's words before the reason
    bool changes = true;  // its job changes Windows, so it holds back an update's restart
    std::function<void(AppState&)> before = [](AppState&) {};  // what the user did earlier, left to settle
};

void open_settings(AppState& app, const std::string& text) {
    sim::add_file(SETTINGS, text);
    sim::set_file_dialog_answer(std::string(SETTINGS));
    press(app, &BoostClicks::open_settings);
}

std::vector<Click> clicks() {
    return {
        {"Apply all recommended", [](AppState& app) { press(app, &BoostClicks::apply); },
         "Apply all recommended: "},
        {"Optimize the rest", [](AppState& app) { press(app, &OverviewClicks::optimize_rest); },
         "Apply all recommended: "},
        {"Revert everything", [](AppState& app) { press(app, &BoostClicks::revert); }, "Revert everything: "},
        {"Create restore point", [](AppState& app) { press(app, &BoostClicks::restore); },
         "Restore point failed: "},
        {"a tweak's switch",
         [](AppState& app) { click(app, toggle(index_of(app, "transparency_off"), true)); },
         "Switch: "},
        {"a tweak's Optimize",
         [](AppState& app) { click(app, optimize(index_of(app, "transparency_off"))); }, "Switch: "},
        {"Switch them on again", [](AppState& app) { press(app, &BoostClicks::switch_on_again); },
         "Switch them on again: "},
        {"Scan again", [](AppState& app) { press(app, &OverviewClicks::scan_again); }, "Scan again: ", false},
        {"Search again", [](AppState& app) { press(app, &FinalsClicks::search_again); }, "Search again: ", false},
        {"Use this",
         [](AppState& app) {
             app.game.folder_input = GAME_FOLDER;
             press(app, &FinalsClicks::use_this);
         },
         "Use this: ", false},
        {"Check again", [](AppState& app) { press(app, &FinalsClicks::check_again); }, "Check again: ", false},
        {"a startup app's switch",
         [](AppState& app) { click(app, startup_switch(0, false)); }, "Startup apps: "},
        {"Apply these settings", [](AppState& app) { press(app, &BoostClicks::apply_settings); }, "Apply settings: ",
         true,
         [](AppState& app) {
             open_settings(app, "{\"format\": \"ZintraBoost settings\", \"version\": 1, "
                                "\"tweaks_on\": [\"transparency_off\"]}");
         }},
        // A file that only cleans: its cleaning is a job of its own, refused as any other.
        {"Apply these settings (cleaning only)", [](AppState& app) { press(app, &BoostClicks::apply_settings); },
         "Clean up: ", true,
         [](AppState& app) {
             open_settings(app, "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": [], "
                                "\"leave_alone\": [\"transparency_off\"], \"clean\": [\"user_temp\"]}");
         }},
        {"Yes, clean", [](AppState& app) { press(app, &CleanupClicks::yes); }, "", true,
         [](AppState& app) {
             select_categories(app.cleaner, {"user_temp"});
             press(app, &CleanupClicks::clean);
         }},
    };
}

class JobRefusals : public WindowlessApp {
protected:
    void SetUp() override {
        WindowlessApp::SetUp();
        sim::set_raw_value(RegRoot::HKCU, RUN_KEY, "Discord", REG_TYPE_SZ,
                           sim::utf16_bytes("C:\\Discord\\Update.exe", true));
        sim::add_file(GAME_EXE);
        sim::add_file("C:\\Users\\Player\\AppData\\Local\\Temp\\old.tmp", std::string(4096, 'x'));
    }
    // A fresh start, settled, with what the user did before the click done and settled too.
    AppState& start_before(const Click& c) {
        SetUp();
        AppState& app = start();
        settle();
        c.before(app);
        settle();
        return app;
    }
};

}  // namespace

// The updater claims its restart between two frames; a click in the next frame starts nothing and
// says why, whichever action it was.
TEST_F(JobRefusals, AClickInTheFrameOfTheRestartClaimSaysTheUpdateRestarts) {
    for (const Click& c : clicks()) {
        if (!c.changes)
            continue;  // a job that only reads may still run: the restart does not wait for it
        SCOPED_TRACE(c.what);
        AppState& app = start_before(c);
        ASSERT_TRUE(app.jobs.busy->claim_restart());
        const int changes = sim::changes_made();
        c.click(app);
        EXPECT_EQ(status(), std::string(c.prefix) + "not started, Zintra Boost is restarting for the update");
        EXPECT_FALSE(app.status && app.status->ok);
        begin_frame(app);
        EXPECT_EQ(sim::changes_made(), changes) << "nothing changed after the claim";
        TearDown();
    }
}

// The system refuses every new thread after the start: each click says that its job could not start,
// in its own action's words.
TEST_F(JobRefusals, AClickWithoutAThreadSaysItsJobCouldNotStart) {
    for (const Click& c : clicks()) {
        SCOPED_TRACE(c.what);
        AppState& app = start_before(c);
        sim::refuse_threads(true);
        c.click(app);
        EXPECT_EQ(status(), std::string(c.prefix) + "could not start a background job");
        EXPECT_FALSE(app.status && app.status->ok);
        EXPECT_FALSE(app.jobs.busy->is_set()) << "nothing holds back an update's restart";
        sim::refuse_threads(false);
        TearDown();
    }
}

// Once the restart is claimed the pages turn the buttons of restart-holding jobs off and say why
// beside them; before the claim they are on.
TEST_F(JobRefusals, ThePagesSayTheUpdateRestartsOnceItIsClaimed) {
    AppState& app = start();
    settle();
    select_categories(app.cleaner, {"user_temp"});
    press(app, &CleanupClicks::clean);
    for (bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "claimed" : "not claimed");
        if (claimed) {
            ASSERT_TRUE(app.jobs.busy->claim_restart());
        }
        begin_frame(app);
        const BoostPage boost = boost_page(app.tweaks, app.changes, app.history);
        EXPECT_EQ(boost.restarting_for_update, claimed);
        EXPECT_EQ(boost.apply.enabled, !claimed);
        EXPECT_EQ(boost.restore.enabled, !claimed);
        EXPECT_EQ(switches_enabled(app.changes), !claimed);
        const OverviewPage overview = overview_page(app, LiveReadings{}, 0.0);
        EXPECT_EQ(overview.restarting_for_update, claimed);
        EXPECT_EQ(overview.optimize_rest.enabled, !claimed);
        const CleanupPage cleanup = cleanup_page(app.cleaner, app.pc_facts.facts.disks);
        EXPECT_EQ(cleanup.held_for_update, claimed);
    }
}
