#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "harness/tool_gate.h"
#include "powercfg/powercfg_model.h"
#include "sim/sim_pc.h"
#include "changes/restore_point.h"
#include "cpu/cpu.h"
#include "tweaks/bulk.h"
#include "tweaks/details.h"
#include "app/app_start.h"
#include "ui/boost_view.h"
#include "ui/tooltip.h"
#include "ui/switched_back_row.h"
#include "tweaks/records/backup_file.h"

namespace {

class Bulk : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        rescan();
    }
    void TearDown() override { sim::reset(); }
    void rescan() {
        engine_.dual_ccd_x3d = is_dual_ccd_x3d();  // read once per start
        ::rescan(engine_, game_);
    }
    size_t index_of(const std::string& id) { return tweak_index(tweaks_, id).value(); }

    TweakEngine engine_ = TweakEngine{catalog(), {}, 0.0, {}, {}, {}, false, {}};
    std::vector<Tweak>& tweaks_ = engine_.catalog;
    std::vector<TweakState>& states_ = engine_.states;
    Backup& backup_ = engine_.backup;
    std::optional<std::string> game_;
};

CommandOutput powershell(std::uint32_t code, std::string out, std::string err) {
    return CommandOutput{code, std::move(out), std::move(err)};
}

}  // namespace

TEST_F(Bulk, ApplyRecommendedCountsWhatStaysOff) {
    // No game folder: the two game tweaks fail; everything else recommended comes on.
    const size_t before = recommended_off_count(tweaks_, states_);
    EXPECT_GT(before, 2u);
    const Outcome outcome = apply_recommended(engine_, game_);
    EXPECT_FALSE(outcome.ok);
    // Each failure is named with its reason; tweaks of one reason are named together.
    EXPECT_EQ(outcome.text,
              "2 tweaks could not be switched on: THE FINALS on the high-performance GPU, THE FINALS + anti-cheat "
              "excluded from Defender scans (THE FINALS was not found. Enter its folder in THE FINALS tab).");
    EXPECT_EQ(recommended_off_count(tweaks_, states_), 2u);
    EXPECT_EQ(states_[index_of("storage_sense")], TweakState::Off);  // optional tweaks are never touched
    EXPECT_TRUE(anything_to_revert(tweaks_, backup_));

    // The power plan re-scans: power mode counts as done at full speed and is skipped.
    EXPECT_FALSE(backup_.power_mode_prev.has_value());

    const Outcome reverted = revert_all(engine_, game_);
    EXPECT_EQ(reverted.text, "Everything is back to your original settings.");
    EXPECT_FALSE(anything_to_revert(tweaks_, backup_));
}

// "Revert everything" never claims success over a failure: each tweak whose revert failed is named,
// its old value stays in the backup (in memory and in backup.json) for the next try, and the others
// are put back.
TEST_F(Bulk, RevertEverythingNamesWhatCouldNotBePutBack) {
    const char* const GAME_BAR = "Software\\Microsoft\\GameBar";
    const char* const GAME_CONFIG = "System\\GameConfigStore";
    const struct Case {
        const char* what;
        std::vector<const char*> ids;     // switched on, in catalog order
        std::function<void()> fail;       // then this makes the revert fail
        std::vector<const char*> failing;
        const char* text;
    } cases[] = {
        {"a registry write refused", {"game_mode", "game_dvr_off"},
         [&] { sim::fail_key_sets(RegRoot::HKCU, GAME_BAR, 5); }, {"game_mode"},
         "1 setting could not be put back: Game Mode. Its old value stays backed up; try Revert everything again."},
        {"powercfg failing", {"game_dvr_off", "core_parking_off"},
         [] { sim::fail_change_number(3); },  // Game DVR's two values go back first
         {"core_parking_off"},
         "1 setting could not be put back: CPU core parking off. Its old value stays backed up; try Revert "
         "everything again."},
        {"PowerShell failing", {"game_dvr_off", "defender_exclusion"},
         [] { sim::fail_change_number(3); }, {"defender_exclusion"},
         "1 setting could not be put back: THE FINALS + anti-cheat excluded from Defender scans. Its old value stays "
         "backed up; try Revert everything again."},
        {"two registry keys refused", {"game_mode", "game_dvr_off"},
         [&] {
             sim::fail_key_sets(RegRoot::HKCU, GAME_BAR, 5);
             sim::fail_key_deletes(RegRoot::HKCU, GAME_CONFIG, 5);
         },
         {"game_mode", "game_dvr_off"},
         "2 settings could not be put back: Game Mode, Game Bar recording off (Game DVR). Their old values stay backed "
         "up; try Revert everything again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_BAR, "AutoGameModeEnabled", RegValue::Dword(0)).ok());
        game_ = "D:\\G";
        sim::add_file("D:\\G\\Discovery.exe");
        engine_.backup = {};
        rescan();
        for (const char* id : c.ids)
            ASSERT_TRUE(set_tweak(engine_, index_of(id), true, game_).ok) << id;
        c.fail();

        const Outcome reverted = revert_all(engine_, game_);

        EXPECT_FALSE(reverted.ok) << "shown in the failure colour";
        EXPECT_EQ(reverted.text, c.text);
        const Backup saved = load_backup();
        for (const char* id : c.ids) {
            const bool failing = std::find(c.failing.begin(), c.failing.end(), std::string(id)) != c.failing.end();
            EXPECT_EQ(applied_by_us(backup_, id), failing) << id;
            EXPECT_EQ(applied_by_us(saved, id), failing) << id << " in backup.json";
        }
    }
    // Once Windows takes the change again, trying again puts the rest back.
    sim::fail_change_number(0);
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    game_ = "D:\\G";
    sim::add_file("D:\\G\\Discovery.exe");
    engine_.backup = {};
    rescan();
    ASSERT_TRUE(set_tweak(engine_, index_of("core_parking_off"), true, game_).ok);
    sim::fail_change_number(1);
    EXPECT_FALSE(revert_all(engine_, game_).ok);
    const Outcome again = revert_all(engine_, game_);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.text, "Everything is back to your original settings.");
    EXPECT_FALSE(anything_to_revert(tweaks_, backup_));
}

TEST_F(Bulk, EveryTweakWhoseOldValueCannotBeSavedCountsAsAFailure) {
    game_ = "D:\\G";
    sim::add_file("D:\\G\\Discovery.exe");
    rescan();
    const size_t selected = recommended_off_count(tweaks_, states_);
    ASSERT_GT(selected, 3u);
    const std::map<std::string, RegValue> registry_before = sim::registry_snapshot();
    sim::make_read_only("C:\\Users\\gamer\\AppData\\Roaming\\ZintraBoost");

    const Outcome outcome = apply_recommended(engine_, game_);

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.text.rfind(std::to_string(selected) + " tweaks could not be switched on: Hardware-accelerated GPU "
                                 "scheduling, Game Bar recording off (Game DVR), ", 0), 0u) << outcome.text;
    const std::string reason = " (could not save your old settings (access denied); nothing was changed).";
    EXPECT_EQ(outcome.text.substr(outcome.text.size() - reason.size()), reason) << "one reason, given once";
    EXPECT_EQ(recommended_off_count(tweaks_, states_), selected);
    EXPECT_FALSE(anything_to_revert(tweaks_, backup_));
    EXPECT_TRUE(sim::registry_snapshot() == registry_before);
}

// The plan tweak moves to a new plan, and a power setting that was on in the old plan is applied
// again in the new one. When that fails, the bulk action counts it as a failure.
TEST_F(Bulk, ASettingThatCannotBeAppliedAgainInTheNewPlanIsAFailure) {
    const size_t boost = index_of("cpu_boost_aggressive"), plan = index_of("power_plan");
    ASSERT_TRUE(apply_listed(engine_, {boost}, "done", game_).ok);
    ASSERT_EQ(states_[boost], TweakState::Active);
    ASSERT_EQ(states_[plan], TweakState::Off);
    PowercfgModel powercfg{sim::powercfg_state()};
    const std::string balanced = powercfg.state().active;
    sim::set_tool("powercfg", [&](const std::vector<std::string>& args) {
        if (args[0] == "/setacvalueindex" && args[3] == "be337238-0d82-4146-a960-4f3749d470c7" &&
            powercfg.state().active != balanced)
            return CommandOutput{1, "", "Access is denied.\r\n"};
        return sim::run_powercfg_model(powercfg, args);
    });

    const Outcome outcome = apply_listed(engine_, {plan}, "done", game_);

    EXPECT_EQ(states_[plan], TweakState::Active);
    EXPECT_EQ(states_[boost], TweakState::Off);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.text, "1 tweak could not be switched on: CPU boost mode: Aggressive (powercfg /setacvalueindex "
                            "SCHEME_CURRENT 54533251-82be-4824-96c1-47b60b740d00 be337238-0d82-4146-a960-4f3749d470c7 "
                            "2: Access is denied).");
}

TEST_F(Bulk, NothingToApplyAndPendingRestartCountsAsDone) {
    sim::set_gpu_scheduling(GpuScheduling{true, false});
    game_ = "D:\\G";
    sim::add_file("D:\\G\\Discovery.exe");
    rescan();
    EXPECT_EQ(apply_recommended(engine_, game_).text, "All recommended tweaks are on. Your old settings are backed up.");
    EXPECT_EQ(states_[index_of("hags")], TweakState::PendingRestart);
    const Outcome again = apply_recommended(engine_, game_);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.text, "All recommended tweaks are on. Your old settings are backed up.");
    EXPECT_EQ(apply_button_label(recommended_off_count(tweaks_, states_)), "All recommended tweaks are on");
}

TEST_F(Bulk, X3dParkingAndPlanAreNeverSelected) {
    ASSERT_TRUE(write_value(RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                            RegValue::Str("AMD Ryzen 9 7950X3D 16-Core Processor")).ok());
    rescan();
    (void)apply_recommended(engine_, game_);
    EXPECT_FALSE(applied_by_us(backup_, "core_parking_off"));
    EXPECT_FALSE(applied_by_us(backup_, "power_plan"));
    EXPECT_EQ(states_[index_of("power_plan")], TweakState::NotAvailable);
}

TEST_F(Bulk, RevertEverythingLeavesTweaksFoundAlreadyOptimized) {
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            "EnableTransparency", RegValue::Dword(0)).ok());
    rescan();
    EXPECT_EQ(states_[index_of("transparency_off")], TweakState::Active);
    EXPECT_FALSE(anything_to_revert(tweaks_, backup_));
    (void)revert_all(engine_, game_);
    EXPECT_EQ(read_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                         "EnableTransparency"), RegValue::Dword(0));
}

TEST(RestorePoint, ResultTexts) {
    struct Case {
        std::optional<CommandOutput> tool;  // nothing: PowerShell cannot be started
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {powershell(0, "\r\n", ""), true, "Restore point created."},
        {powershell(0, "WARN: A new system restore point cannot be created because one has already been created within "
                       "the past 1440 minutes.\r\n", ""),
         true, "Windows skipped it: a restore point was already made in the last 24 hours, so that one still protects you."},
        {powershell(1, "", "  "), false, "Windows could not create a restore point"},
        {powershell(0, "", "Checkpoint-Computer : This command can only be run as administrator.\r\nAt line:1\r\n"), false,
         "Checkpoint-Computer : This command can only be run as administrator."},
        {powershell(0, "WAR", ""), true, "Restore point created."},
        {powershell(0, "WARN\r\n", ""), true,
         "Windows skipped it: a restore point was already made in the last 24 hours, so that one still protects you."},
        {std::nullopt, false, "program not found: C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe"},
    };
    for (const Case& c : cases) {
        sim::reset();
        std::vector<std::string> seen;
        if (c.tool) {
            sim::set_tool("powershell", [&](const std::vector<std::string>& args) {
                seen = args;
                return *c.tool;
            });
        } else {
            sim::set_tool("powershell", {});
        }
        const Outcome outcome = create_restore_point();
        EXPECT_EQ(outcome.ok, c.ok) << c.text;
        EXPECT_EQ(outcome.text, c.text);
        if (c.tool) {
            EXPECT_EQ(seen, (std::vector<std::string>{
                                "-NoProfile", "-NonInteractive", "-Command",
                                "Enable-ComputerRestore -Drive \"$env:SystemDrive\\\" -ErrorAction SilentlyContinue; "
                                "Checkpoint-Computer -Description 'Zintra Boost' -RestorePointType MODIFY_SETTINGS "
                                "-WarningVariable w 3>$null; if ($w) { 'WARN: ' + $w }"}));
        }
    }
    sim::reset();
}

namespace {

class BoostTab : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    }
    void TearDown() override { sim::reset(); }
    AppState make_app() {
        AppState app = make_test_app(ui_, std::make_shared<RedrawSignal>());
        app.selected_tab = Tab::Boost;
        return app;
    }
    void frame(AppState& app) { ui_.frame([&] { update(app, ui_.fonts()); }); }
    bool click(AppState& app, const std::string& label) { return ui_.click(label, [&] { update(app, ui_.fonts()); }); }
    // Draws frames until the bulk action's result has been taken (at most 20 seconds).
    void finish_bulk(AppState& app) {
        for (int i = 0; i < 4000 && app.changes.commands.in_flight(); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frame(app);
        }
        ASSERT_FALSE(app.changes.commands.in_flight()) << "the bulk action never finished";
    }
    static TweakState state(const AppState& app, const char* id) {
        return app.tweaks.engine.states[tweak_index(app.tweaks.engine.catalog, id).value()];
    }

    HeadlessUi ui_{ImVec2(900.0f, 4000.0f)};  // tall enough to show every row
};

}  // namespace

TEST_F(BoostTab, SwitchClickAppliesAndTheNextFrameShowsTheNewState) {
    AppState app = make_app();
    frame(app);
    EXPECT_TRUE(ui_.shows("Gaming and graphics"));
    EXPECT_TRUE(ui_.shows("Desktop look (optional)"));
    EXPECT_TRUE(ui_.shows("Transparency effects off"));
    ASSERT_EQ(state(app, "transparency_off"), TweakState::Off);
    ASSERT_TRUE(click(app, "transparency_off"));
    finish_engine_commands(ui_, app);
    EXPECT_EQ(state(app, "transparency_off"), TweakState::Active);
    ASSERT_TRUE(app.status.has_value());
    EXPECT_EQ(app.status->text, "Transparency effects off: on");
    frame(app);
    EXPECT_TRUE(ui_.shows("Optimized by Zintra Boost (your old value is backed up)"));
    EXPECT_TRUE(ui_.shows("Revert everything"));

    ASSERT_TRUE(click(app, "transparency_off"));  // shown on: the click reverts
    finish_engine_commands(ui_, app);
    EXPECT_EQ(state(app, "transparency_off"), TweakState::Off);
    EXPECT_EQ(app.status->text, "Transparency effects off: back to your original setting");
}

// While a switch works (here: powercfg is held at its start), its knob already shows the position
// asked for and its line says what it does; the other switches wait.
TEST_F(BoostTab, AWorkingSwitchShowsThePositionAskedFor) {
    AppState app = make_app();
    finish_engine_commands(ui_, app);
    const size_t boost = tweak_index(app.tweaks.engine.catalog, "cpu_boost_aggressive").value();
    const auto row_of = [&](size_t index) {
        for (const BoostGroup& group : boost_page(app.tweaks, app.changes).groups)
            for (const BoostRow& row : group.rows)
                if (row.index == index)
                    return row;
        ADD_FAILURE() << index;
        return BoostRow{};
    };
    ASSERT_FALSE(row_of(boost).switch_on);
    {
        ToolGate gate;
        switch_tweak(app, boost, true);
        ASSERT_TRUE(gate.wait_for_a_tool());
        const BoostRow working = row_of(boost);
        EXPECT_TRUE(working.switch_on);
        EXPECT_EQ(working.state_line, "Switching on...");
        EXPECT_FALSE(row_of(tweak_index(app.tweaks.engine.catalog, "transparency_off").value()).switch_enabled);
    }
    finish_engine_commands(ui_, app);
    EXPECT_TRUE(row_of(boost).switch_on);
    EXPECT_EQ(state(app, "cpu_boost_aggressive"), TweakState::Active);
}

TEST_F(BoostTab, NotAvailableSwitchesCannotBeClicked) {
    sim::set_gpu_scheduling(GpuScheduling{false, false});
    AppState app = make_app();
    ASSERT_EQ(state(app, "hags"), TweakState::NotAvailable);
    frame(app);
    EXPECT_TRUE(ui_.shows("Not available on this PC (your graphics card or driver doesn't support it)"));
    ASSERT_TRUE(click(app, "hags"));
    finish_engine_commands(ui_, app);  // a switch that took the click would have reported by now
    EXPECT_EQ(state(app, "hags"), TweakState::NotAvailable);
    EXPECT_FALSE(app.status.has_value());
}

TEST_F(BoostTab, HeaderButtonsFollowTheCountsAndTheRestoreJob) {
    AppState app = make_app();
    const size_t off = recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states);
    frame(app);
    EXPECT_TRUE(ui_.shows("Apply all recommended (" + std::to_string(off) + ")"));
    EXPECT_EQ(apply_button_label(3), "Apply all recommended (3)");
    EXPECT_EQ(apply_button_label(0), "All recommended tweaks are on");
    ASSERT_TRUE(click(app, "Revert everything"));  // disabled while the backup is empty
    finish_engine_commands(ui_, app);
    EXPECT_FALSE(app.status.has_value());

    ToolGate gate;  // the restore point's PowerShell run waits here
    ASSERT_TRUE(click(app, "Create restore point"));
    ASSERT_TRUE(gate.wait_for_a_tool());
    frame(app);
    EXPECT_TRUE(ui_.shows("Creating restore point..."));
    EXPECT_FALSE(ui_.shows("Create restore point"));
    ASSERT_TRUE(click(app, "Creating restore point..."));  // disabled: no second job
    EXPECT_TRUE(command_working(app.changes, CommandKind::RestorePoint));
    EXPECT_TRUE(app.jobs.busy->is_set());  // an update's restart waits for it
    gate.open();
    for (int i = 0; i < 2000 && command_working(app.changes, CommandKind::RestorePoint); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame(app);
    }
    EXPECT_FALSE(app.jobs.busy->is_set());
    ASSERT_TRUE(app.status.has_value());
    EXPECT_EQ(app.status->text, "Restore point created.");
}

// The window shows a revert that failed in the failure colour, naming the tweak.
TEST_F(BoostTab, AFailedRevertEverythingShowsInRed) {
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(0)).ok());
    AppState app = make_app();
    frame(app);
    ASSERT_TRUE(click(app, "game_mode"));
    finish_bulk(app);
    ASSERT_EQ(state(app, "game_mode"), TweakState::Active);
    sim::fail_key_sets(RegRoot::HKCU, "Software\\Microsoft\\GameBar", 5);
    frame(app);
    ASSERT_TRUE(click(app, "Revert everything"));
    finish_bulk(app);
    frame(app);
    const std::string text =
        "1 setting could not be put back: Game Mode. Its old value stays backed up; try Revert everything again.";
    EXPECT_EQ(ui_.colours_of(text), std::vector<ImU32>{drawn::RED});
    EXPECT_TRUE(applied_by_us(app.tweaks.engine.backup, "game_mode"));
}

// Once the updater has claimed its restart, the jobs it would cut off cannot start: their buttons
// and the switches (each switch is a command of the engine job) are disabled, with the reason
// beside them in weak text, on the Boost tab and on the Overview.
TEST_F(BoostTab, JobButtonsWaitForTheUpdateRestart) {
    AppState app = make_app();
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            "EnableTransparency", RegValue::Dword(1)).ok());
    frame(app);
    ASSERT_TRUE(click(app, "transparency_off"));  // something to revert
    finish_engine_commands(ui_, app);
    frame(app);
    EXPECT_FALSE(ui_.shows("Restarting for the update"));
    ASSERT_TRUE(app.jobs.busy->claim_restart());

    frame(app);
    EXPECT_EQ(ui_.colours_of("Restarting for the update"), std::vector<ImU32>{drawn::WEAK_TEXT});
    const size_t off = recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states);
    for (const std::string& button : {"Apply all recommended (" + std::to_string(off) + ")", std::string("Revert everything"),
                                      std::string("Create restore point")}) {
        ASSERT_TRUE(click(app, button)) << button;
        EXPECT_FALSE(app.changes.commands.in_flight()) << button;
        EXPECT_FALSE(command_working(app.changes, CommandKind::RestorePoint)) << button;
    }
    ASSERT_TRUE(click(app, "transparency_off"));
    EXPECT_FALSE(app.changes.commands.in_flight());
    EXPECT_EQ(app.status->text, "Transparency effects off: on");  // no job, no message
    EXPECT_EQ(app.tweaks.engine.states[tweak_index(app.tweaks.engine.catalog, "transparency_off").value()],
              TweakState::Active);

    app.selected_tab = Tab::Overview;
    frame(app);
    EXPECT_EQ(ui_.colours_of("Restarting for the update"), std::vector<ImU32>{drawn::WEAK_TEXT});
    const std::string optimize = "Optimize the rest (" + std::to_string(off) + ")";
    ASSERT_TRUE(click(app, optimize)) << optimize;
    EXPECT_FALSE(app.changes.commands.in_flight());
    // Detections hold nothing back: "Scan again" still runs.
    ASSERT_TRUE(click(app, "Scan again"));
    finish_engine_commands(ui_, app);
    EXPECT_EQ(app.status->text, "Scan finished");

    // Windows puts the setting back: the line names it, and its button waits too.
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            "EnableTransparency", RegValue::Dword(1)).ok());
    ASSERT_TRUE(click(app, "Scan again"));
    finish_engine_commands(ui_, app);
    frame(app);
    ASSERT_TRUE(click(app, "Switch them on again"));
    EXPECT_FALSE(app.changes.commands.in_flight());
    EXPECT_EQ(app.status->text, "Scan finished") << "a disabled button: no job, no message";
    EXPECT_EQ(app.tweaks.engine.states[tweak_index(app.tweaks.engine.catalog, "transparency_off").value()],
              TweakState::Off);
}

// The bulk action runs as a job: while it runs its button shows the step, every switch and bulk
// button is disabled and the restart waits; afterwards the states, the backup file and the summary
// are what the same action gives when it runs in one go.
TEST_F(BoostTab, BulkActionShowsItsProgressAndEndsAsInOneGo) {
    // The same action run directly on a copy of the same PC gives the expected end.
    AppState expected_app = make_app();
    TweakEngine expected = expected_app.tweaks.engine;
    const Outcome expected_summary = apply_recommended(expected, expected_app.game.folder);
    const std::optional<std::string> expected_file =
        sim::file_content("C:\\Users\\gamer\\AppData\\Roaming\\ZintraBoost\\backup.json");
    ASSERT_TRUE(expected_file.has_value());
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");

    AppState app = make_app();
    frame(app);
    const size_t off = recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states);
    {
        ToolGate gate;
        ASSERT_TRUE(click(app, "Apply all recommended (" + std::to_string(off) + ")"));
        ASSERT_TRUE(app.changes.commands.in_flight());
        ASSERT_TRUE(gate.wait_for_a_tool());
        frame(app);
        // The first tweak that runs a tool is the power plan (the ones before it write the
        // registry); its place among the recommended tweaks that were off:
        size_t step = 0;
        for (size_t i = 0; i <= tweak_index(app.tweaks.engine.catalog, "power_plan").value(); i++)
            step += app.tweaks.engine.catalog[i].recommended && app.tweaks.engine.states[i] == TweakState::Off;
        const std::string first_step =
            "Applying " + std::to_string(step) + " of " + std::to_string(off) + ": Ultimate Performance power plan";
        EXPECT_TRUE(ui_.shows(first_step)) << "the button shows the step";
        EXPECT_TRUE(app.jobs.busy->is_set());

        // Switches and buttons take no click while it runs.
        ASSERT_TRUE(click(app, "transparency_off"));
        ASSERT_TRUE(click(app, first_step));
        ASSERT_TRUE(click(app, "Revert everything"));
        EXPECT_FALSE(app.status.has_value());
        EXPECT_EQ(state(app, "transparency_off"), TweakState::Off);
    }
    finish_bulk(app);
    EXPECT_FALSE(app.jobs.busy->is_set());
    EXPECT_EQ(app.tweaks.engine.states, expected.states);
    EXPECT_EQ(app.tweaks.engine.backup, expected.backup);
    EXPECT_EQ(sim::file_content("C:\\Users\\gamer\\AppData\\Roaming\\ZintraBoost\\backup.json"), expected_file);
    ASSERT_TRUE(app.status.has_value());
    EXPECT_EQ(app.status->text, expected_summary.text);
    EXPECT_EQ(app.status->text,  // no game folder here
              "2 tweaks could not be switched on: THE FINALS on the high-performance GPU, THE FINALS + anti-cheat "
              "excluded from Defender scans (THE FINALS was not found. Enter its folder in THE FINALS tab).");

    frame(app);
    ASSERT_TRUE(click(app, "Revert everything"));
    finish_bulk(app);
    EXPECT_EQ(app.status->text, "Everything is back to your original settings.");
    EXPECT_FALSE(anything_to_revert(app.tweaks.engine.catalog, app.tweaks.engine.backup));
}

TEST_F(BoostTab, TitleTooltipSaysWhatChangesWithoutStartingAProcess) {
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AllowAutoGameMode", RegValue::Dword(0)).ok());
    AppState app = make_app();
    frame(app);
    sim::clear_tool_calls();
    ASSERT_TRUE(ui_.hover("Game Mode", [&] { update(app, ui_.fonts()); }));
    EXPECT_TRUE(ui_.shows("HKCU\\Software\\Microsoft\\GameBar\\AutoGameModeEnabled: writes 1, now not set"));
    EXPECT_TRUE(ui_.shows("HKCU\\Software\\Microsoft\\GameBar\\AllowAutoGameMode: writes 1, now 0"));
    ASSERT_TRUE(ui_.hover("CPU boost mode: Aggressive", [&] { update(app, ui_.fonts()); }));
    EXPECT_TRUE(ui_.shows("CPU boost mode (plugged in, active plan): writes Aggressive, last scan read Enabled"));
    EXPECT_TRUE(sim::tool_calls().empty());
}

// The tooltip over every title in view lies beside its row (never over its switch, title, state
// line or description) and inside the window, with every line of it drawn inside the tooltip: in
// the smallest window, in the first window, and in a narrow one tall enough to show the row with
// the longest lines. Rows scrolled out of view are left out: the mouse cannot reach them.
TEST_F(BoostTab, TitleTooltipsLieBesideTheirRowsInsideTheWindow) {
    struct Case {
        ImVec2 window;
        std::vector<std::string> rows_in_view;  // at least these are checked
    };
    const Case cases[] = {
        {ImVec2(700.0f, 560.0f), {"game_mode", "game_dvr_off"}},  // Game DVR's goes above its row
        {ImVec2(900.0f, 720.0f), {"game_mode", "finals_gpu", "defender_exclusion"}},
        {ImVec2(700.0f, 1400.0f), {"game_mode", "finals_priority", "cpu_boost_aggressive"}},
    };
    for (const Case& c : cases) {
        ui_.set_display_size(c.window);
        AppState app = make_app();
        const auto draw = [&] { update(app, ui_.fonts()); };
        frame(app);
        const DrawnItem* footer = ui_.find(
            "Only Windows settings are changed. Your old values are saved in %APPDATA%\\ZintraBoost\\backup.json.");
        ASSERT_NE(footer, nullptr);
        const float list_bottom = footer->rect.Min.y;
        std::set<std::string> checked;
        for (const Tweak& tweak : app.tweaks.engine.catalog) {
            frame(app);
            const DrawnItem* toggle = ui_.find(tweak.id);  // a switch out of view is not drawn at all
            const DrawnItem* title = ui_.find(tweak.title);
            const DrawnItem* description = ui_.find(tweak.description);
            ASSERT_TRUE(title && description) << tweak.id;
            if (!toggle || description->rect.Max.y > list_bottom)
                continue;  // scrolled out of view
            ImRect row = toggle->rect;
            row.Add(title->rect);
            row.Add(description->rect);
            ASSERT_TRUE(ui_.hover(tweak.title, draw));
            const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
            ASSERT_TRUE(tooltip && tooltip->Active) << tweak.id << ": no tooltip";
            const ImRect box = tooltip->Rect();
            EXPECT_FALSE(box.Overlaps(row)) << tweak.id << " at " << c.window.x << " x " << c.window.y;
            EXPECT_TRUE(ImRect(ImVec2(0.0f, 0.0f), c.window).Contains(box)) << tweak.id;
            ASSERT_FALSE(app.tweak_tooltip.lines.empty()) << tweak.id;
            for (const std::string& line : app.tweak_tooltip.lines) {
                const DrawnItem* drawn = ui_.find(line);
                ASSERT_NE(drawn, nullptr) << line;
                EXPECT_TRUE(box.Contains(drawn->rect)) << line;
            }
            checked.insert(tweak.id);
        }
        for (const std::string& id : c.rows_in_view)
            EXPECT_EQ(checked.count(id), 1u) << id << " at " << c.window.x << " x " << c.window.y;
    }
}

TEST_F(BoostTab, KeyboardReachesAndSwitchesEveryRow) {
    AppState app = make_app();
    frame(app);
    std::set<std::string> reached;
    const auto draw = [&] { update(app, ui_.fonts()); };
    for (int i = 0; i < 80 && reached.size() < app.tweaks.engine.catalog.size(); i++) {
        ui_.press_key(ImGuiKey_DownArrow, draw);
        for (const Tweak& tweak : app.tweaks.engine.catalog)
            if (ui_.nav_label() == tweak.id)
                reached.insert(tweak.id);
    }
    EXPECT_EQ(reached.size(), app.tweaks.engine.catalog.size());
    // Back up to the last row and switch it with the space bar.
    for (int i = 0; i < 80 && ui_.nav_label() != "transparency_off"; i++)
        ui_.press_key(ImGuiKey_UpArrow, draw);
    ASSERT_EQ(ui_.nav_label(), "transparency_off");
    ui_.press_key(ImGuiKey_Space, draw);
    finish_engine_commands(ui_, app);
    EXPECT_EQ(state(app, "transparency_off"), TweakState::Active);
    EXPECT_EQ(app.status->text, "Transparency effects off: on");
}

TEST(TweakDetails, PowerAndDefenderShowTheLastScan) {
    sim::reset();
    const std::vector<Tweak> c = catalog();
    ScanReadings scan;
    scan.active_plan = BALANCED_SCHEME;
    scan.exclusions = std::vector<std::string>{"d:\\game\\"};
    EXPECT_EQ(tweak_details(c[6], std::nullopt, scan).back(),
              "Active plan at the last scan: Balanced");
    EXPECT_EQ(tweak_details(c[4], std::string("D:\\Game"), scan),
              std::vector<std::string>{"Defender exclusion D:\\Game: listed at the last scan"});
    EXPECT_EQ(tweak_details(c[9], std::nullopt, scan).size(), 2u);  // both EPP settings
    EXPECT_EQ(reg_value_text(RegValue::Bin({1, 2})), "2 bytes");
    EXPECT_EQ(reg_value_text(RegValue::Str("0")), "\"0\"");
}

TEST(BoostRows, ColoursAndSwitchPositions) {
    EXPECT_EQ(impact_tone(Impact::High), Tone::Green);
    EXPECT_EQ(impact_tone(Impact::Medium), Tone::Blue);
    EXPECT_EQ(impact_tone(Impact::Small), Tone::Grey);
    EXPECT_EQ(state_tone(TweakState::Off, false), Tone::Amber);
    EXPECT_EQ(state_tone(TweakState::PendingRestart, true), Tone::Amber);
    EXPECT_EQ(state_tone(TweakState::NotAvailable, false), Tone::Grey);
    EXPECT_EQ(state_tone(TweakState::Active, true), Tone::Blue);
    EXPECT_EQ(state_tone(TweakState::Active, false), Tone::Green);
    EXPECT_TRUE(switch_shown_on(TweakState::PendingRestart));
    EXPECT_FALSE(switch_shown_on(TweakState::NotAvailable));
}

TEST_F(BoostTab, BadgesAndTheStateLineAreSmallText) {
    AppState app = make_app();
    frame(app);
    const float small_line = ui_.fonts().small_text->FontSize;
    const float normal_line = ui_.fonts().normal->FontSize;
    ASSERT_LT(small_line, normal_line);
    const TweakEngine& engine = app.tweaks.engine;
    const size_t hags_at = tweak_index(engine.catalog, "hags").value();
    const Tweak& hags = engine.catalog[hags_at];  // needs a restart and is recommended
    ASSERT_TRUE(hags.needs_restart && hags.recommended);
    const std::string small_texts[] = {"Medium impact", "Restart", "Recommended",
                                       state_text(hags, engine.states[hags_at], engine.backup, engine.first_scan, false)};
    for (const std::string& text : small_texts) {
        const DrawnItem* item = ui_.find(text);
        ASSERT_NE(item, nullptr) << text;
        EXPECT_EQ(item->rect.GetHeight(), small_line) << text;
    }
    EXPECT_GE(ui_.find(hags.description)->rect.GetHeight(), normal_line);
    // On the title's line (the first "Medium impact" is Game Mode's), and above the state line.
    const ImRect title = ui_.find("Game Mode")->rect;
    EXPECT_GT(ui_.find("Medium impact")->rect.Min.y, title.Min.y);
    EXPECT_LE(ui_.find("Medium impact")->rect.Max.y, title.Max.y + 1.0f);
    EXPECT_GE(ui_.find(state_text(engine.catalog[0], engine.states[0], engine.backup, engine.first_scan, false))->rect.Min.y,
              title.Max.y);
}

TEST_F(BoostTab, NoteHeadingsBadgesAndStateLinesHaveTheirColours) {
    AppState app = make_app();
    frame(app);
    const ImU32 weak = drawn::WEAK_TEXT, green = drawn::GREEN, blue = drawn::BLUE;
    const ImU32 grey = drawn::GREY, amber = drawn::AMBER;
    struct Case {
        const char* text;
        ImU32 colour;
    };
    const Case cases[] = {
        {"Make a restore point first if you want an extra safety net. Every switch can be turned back off to restore "
         "your exact old value.",
         weak},
        {"Gaming and graphics", green},
        {"High impact", green},
        {"Medium impact", blue},
        {"Small impact", grey},
        {"Restart", amber},
        {"Recommended", weak},
        {"Can be optimized", amber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_.colours_of(c.text), std::vector<ImU32>{c.colour}) << c.text;
}

// A tooltip goes into the room on one side of its item, next to the item and lined up with it,
// moved only as far as it must to end inside the window.
TEST(TooltipPlacement, NextToTheItemInsideTheRoomOnItsSide) {
    const Box area{8, 8, 692, 492};
    struct Case {
        Box item;
        Side side;
        float width, height;
        Box expected;
    };
    const Case cases[] = {
        {{20, 100, 680, 180}, Side::Below, 300, 100, {20, 184, 320, 284}},
        {{20, 380, 680, 460}, Side::Above, 300, 100, {20, 276, 320, 376}},
        {{500, 100, 680, 180}, Side::Below, 300, 100, {392, 184, 692, 284}},  // moved left to end inside
        {{8, 200, 200, 240}, Side::Right, 300, 400, {204, 92, 504, 492}},     // moved up to end inside
        {{400, 20, 600, 60}, Side::Left, 300, 100, {96, 20, 396, 120}},
    };
    for (const Case& c : cases) {
        const Box placed = place_in_room(c.item, room_beside(c.item, area, 4, c.side), c.side, c.width, c.height);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
    }
}

// Lines that do not fit are left out whole, with their entry, and counted by entries in "and N more".
TEST(TooltipCut, KeepsWholeEntriesAndCountsTheRest) {
    // Three entries: a title with two lines under it, a title with one, a title alone; 10 pixels a
    // line, 2 apart, and the "and N more" line 8 high.
    const std::vector<TooltipLine> lines{{"A"}, {"a1", Tone::Weak, true}, {"a2", Tone::Weak, true},
                                         {"B"}, {"b1", Tone::Weak, true}, {"C"}};
    const std::vector<float> heights(lines.size(), 10.0f);
    struct Case {
        float room;
        size_t shown, more;
    };
    const Case cases[] = {
        {70, 6, 0},  // everything: 6 lines and 5 gaps
        {69, 5, 1},  // "C" gives way to "and 1 more"
        {60, 3, 2},  // the cut would fall inside B's entry: B goes with its line
        {34, 2, 3},  // inside the first entry it stays where it falls
        {5, 0, 3},
    };
    for (const Case& c : cases) {
        const TooltipCut cut = cut_lines(lines, heights, 2.0f, 8.0f, c.room);
        EXPECT_EQ(cut.shown, c.shown) << c.room;
        EXPECT_EQ(cut.more, c.more) << c.room;
    }
    EXPECT_EQ(and_more(3), "and 3 more");
}

namespace {

const char* const GAME_BAR = "Software\\Microsoft\\GameBar";
const char* const GAME_CONFIG = "System\\GameConfigStore";
const char* const BOOST_MODE_KEY = "54533251-82be-4824-96c1-47b60b740d00 be337238-0d82-4146-a960-4f3749d470c7";
const char* const HIGH_PERFORMANCE = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";

// Sets the plugged-in boost mode of a plan from outside the program.
void set_boost_mode(const std::string& plan_name, std::uint32_t value) {
    PowercfgState power = sim::powercfg_state();
    for (PowerPlan& plan : power.plans)
        if (plan.name == plan_name)
            plan.values[BOOST_MODE_KEY].first = value;
    sim::set_powercfg_state(power);
}

}  // namespace

// Only tweaks this program switched on and that are Off now count; a power value counts only in
// the plan it was recorded in.
TEST_F(Bulk, SwitchedBackAreOursAndOffNow) {
    sim::set_gpu_scheduling(GpuScheduling{true, false});  // on only after a restart
    ASSERT_TRUE(set_tweak(engine_, index_of("hags"), true, game_).ok);
    ASSERT_TRUE(set_tweak(engine_, index_of("game_dvr_off"), true, game_).ok);
    ASSERT_TRUE(set_tweak(engine_, index_of("transparency_off"), true, game_).ok);
    ASSERT_TRUE(set_tweak(engine_, index_of("cpu_boost_aggressive"), true, game_).ok);
    rescan();
    EXPECT_TRUE(switched_back(engine_).empty());

    ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_CONFIG, "GameDVR_Enabled", RegValue::Dword(1)).ok());
    set_boost_mode("Balanced", 1);
    rescan();
    EXPECT_EQ(states_[index_of("storage_sense")], TweakState::Off);  // Off, but never switched on by us
    EXPECT_EQ(states_[index_of("hags")], TweakState::PendingRestart);  // ours, waiting for a restart
    EXPECT_EQ(switched_back(engine_),
              (std::vector<size_t>{index_of("game_dvr_off"), index_of("cpu_boost_aggressive")}));
    EXPECT_EQ(switched_back_text(engine_, switched_back(engine_)),
              "2 of your settings were changed back since Zintra Boost switched them on (a Windows update often does "
              "this): Game Bar recording off (Game DVR), CPU boost mode: Aggressive.");
    EXPECT_EQ(switched_back_text(engine_, {index_of("game_dvr_off")}),
              "1 of your settings was changed back since Zintra Boost switched it on (a Windows update often does "
              "this): Game Bar recording off (Game DVR).");
    EXPECT_EQ(switched_back_text(engine_, {}), "");

    // In another plan the boost value was never ours: the user chose that plan.
    ASSERT_TRUE(set_active(HIGH_PERFORMANCE).ok());
    rescan();
    EXPECT_EQ(states_[index_of("cpu_boost_aggressive")], TweakState::Off);
    EXPECT_EQ(switched_back(engine_), std::vector<size_t>{index_of("game_dvr_off")});

    // Switching on again keeps the first old values and the tweaks' own state texts.
    const Backup before = backup_;
    const Outcome outcome = switch_on_again(engine_, game_);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.text, "Your settings are on again. Your old settings stay backed up.");
    EXPECT_EQ(backup_, before);
    EXPECT_EQ(states_[index_of("game_dvr_off")], TweakState::Active);
    EXPECT_EQ(states_[index_of("cpu_boost_aggressive")], TweakState::Off) << "not in the list";
}

// The returning user's view: after Windows put three settings back, "Scan again" shows one amber
// line naming them on the Overview and the Boost tab; its button switches exactly those on again as
// a job with progress, keeping their old values, and "Revert everything" still gives back the
// starting PC.
TEST_F(BoostTab, SwitchThemOnAgainAfterWindowsPutSettingsBack) {
    ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_BAR, "AutoGameModeEnabled", RegValue::Dword(0)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled", RegValue::Dword(1)).ok());
    const std::map<std::string, RegValue> start = sim::registry_snapshot();
    const PowercfgState start_power = sim::powercfg_state();
    AppState app = make_app();
    app.selected_tab = Tab::Overview;
    const char* const switched[] = {"game_mode", "game_dvr_off", "hibernate_off", "transparency_off"};
    for (const char* id : switched)
        ASSERT_TRUE(set_tweak(app.tweaks.engine, tweak_index(app.tweaks.engine.catalog, id).value(), true, app.game.folder).ok);
    const Backup backed_up = app.tweaks.engine.backup;

    // Windows puts three of them back.
    ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_BAR, "AutoGameModeEnabled", RegValue::Dword(0)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_CONFIG, "GameDVR_Enabled", RegValue::Dword(1)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled", RegValue::Dword(1)).ok());
    const std::string line =
        "3 of your settings were changed back since Zintra Boost switched them on (a Windows update often does this): "
        "Game Mode, Game Bar recording off (Game DVR), Hibernation off (frees disk space).";
    frame(app);
    EXPECT_FALSE(ui_.shows(line)) << "nothing is read again before a scan";
    ASSERT_TRUE(click(app, "Scan again"));
    finish_engine_commands(ui_, app);
    EXPECT_TRUE(ui_.shows(line));
    EXPECT_EQ(ui_.colours_of(line), std::vector<ImU32>{drawn::AMBER});
    ASSERT_TRUE(ui_.shows("Switch them on again"));
    finish_probe(app);  // the scan started one
    const std::vector<TweakState>& states = app.tweaks.engine.states;
    const auto off = std::count(states.begin(), states.end(), TweakState::Off);
    EXPECT_TRUE(ui_.shows("Can be optimized (" + std::to_string(off) + ")")) << "the groups are unchanged";

    app.selected_tab = Tab::Boost;
    frame(app);
    EXPECT_TRUE(ui_.shows(line));
    ASSERT_TRUE(ui_.shows("Switch them on again"));
    EXPECT_EQ(state(app, "game_mode"), TweakState::Off);  // the row keeps its state text
    EXPECT_TRUE(ui_.shows("Can be optimized"));
    EXPECT_EQ(state(app, "transparency_off"), TweakState::Active);

    {
        ToolGate gate;  // hibernation goes through powercfg, the last of the three
        ASSERT_TRUE(click(app, "Switch them on again"));
        ASSERT_TRUE(app.changes.commands.in_flight());
        ASSERT_TRUE(gate.wait_for_a_tool());
        frame(app);
        EXPECT_TRUE(ui_.shows("Switching on 3 of 3: Hibernation off (frees disk space)")) << "the button shows the step";
        EXPECT_TRUE(app.jobs.busy->is_set());
    }
    finish_bulk(app);
    ASSERT_TRUE(app.status.has_value());
    EXPECT_EQ(app.status->text, "Your settings are on again. Your old settings stay backed up.");
    for (const char* id : switched)
        EXPECT_EQ(state(app, id), TweakState::Active) << id;
    EXPECT_EQ(app.tweaks.engine.backup, backed_up) << "the old values are the user's own and stay";
    frame(app);
    EXPECT_FALSE(ui_.shows(line));
    EXPECT_FALSE(ui_.shows("Switch them on again"));

    ASSERT_TRUE(click(app, "Revert everything"));
    finish_bulk(app);
    EXPECT_EQ(sim::registry_snapshot(), start);
    EXPECT_EQ(sim::powercfg_state().hibernate, start_power.hibernate);
    EXPECT_EQ(sim::powercfg_state().active, start_power.active);
}

// The Overview and the Boost tab each have the button, and each runs that action: the setting put
// back is on again, and the recommended ones the program never switched on stay off.
TEST_F(BoostTab, EachSwitchThemOnAgainButtonSwitchesOnOnlyWhatWasChangedBack) {
    for (Tab tab : {Tab::Overview, Tab::Boost}) {
        SCOPED_TRACE(tab == Tab::Overview ? "Overview" : "Boost");
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        AppState app = make_app();
        TweakEngine& engine = app.tweaks.engine;
        ASSERT_TRUE(set_tweak(engine, tweak_index(engine.catalog, "game_dvr_off").value(), true, app.game.folder).ok);
        ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_CONFIG, "GameDVR_Enabled", RegValue::Dword(1)).ok());
        app.selected_tab = Tab::Overview;
        frame(app);
        ASSERT_TRUE(click(app, "Scan again"));
        finish_engine_commands(ui_, app);
        finish_probe(app);  // the scan started one
        ASSERT_EQ(state(app, "game_dvr_off"), TweakState::Off);
        const size_t off = recommended_off_count(engine.catalog, engine.states);
        ASSERT_GT(off, 1u) << "more than the one changed back could be switched on";

        app.selected_tab = tab;
        frame(app);
        ASSERT_TRUE(click(app, "Switch them on again"));
        finish_bulk(app);
        ASSERT_TRUE(app.status.has_value());
        EXPECT_EQ(app.status->text, "Your settings are on again. Your old settings stay backed up.");
        EXPECT_EQ(state(app, "game_dvr_off"), TweakState::Active);
        EXPECT_EQ(recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states), off - 1);
    }
}

// backup.json of an older version kept a power value under the tweak's id alone. Such a value is
// still the program's own, in the plan it was read from.
TEST_F(Bulk, APowerValueRecordedByAnOlderVersionIsOfferedInItsPlan) {
    const size_t boost = index_of("cpu_boost_aggressive");
    ASSERT_EQ(states_[boost], TweakState::Off);
    const std::string active = engine_.last_scan.active_plan.value();
    const struct {
        std::string plan;
        bool offered;
    } cases[] = {{HIGH_PERFORMANCE, false}, {active, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        Backup old = backup_from_json(R"({"power_settings": {"cpu_boost_aggressive": [")" + c.plan + R"(", 1]}})")
                         .value_or(Backup{});
        ASSERT_EQ(old.power_settings.count("cpu_boost_aggressive"), 1u) << "the old form is read";
        backup_ = old;
        EXPECT_EQ(switched_back(engine_), c.offered ? std::vector<size_t>{boost} : std::vector<size_t>{});
    }
    const Backup before = backup_;
    ASSERT_TRUE(switch_on_again(engine_, game_).ok);
    EXPECT_EQ(states_[boost], TweakState::Active);
    EXPECT_EQ(backup_, before) << "the old value stays the one to put back";
}
