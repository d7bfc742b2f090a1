#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "harness/tool_gate.h"
#include "platform/files.h"
#include "tweaks/records/first_scan.h"
#include "sim/sim_pc.h"
#include "changes/queue.h"
#include "tweaks/tweak_slice.h"
#include "ui/boost_page.h"
#include "app/app_start.h"

namespace {

constexpr const char* APPDATA = "C:\\Users\\gamer\\AppData\\Roaming";
constexpr const char* SECURE_BOOT_KEY_PATH = "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State";
constexpr const char* TRANSPARENCY_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

class EngineJob : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", APPDATA);
    }
    void TearDown() override { sim::reset(); }

    // The next finished command's result (at most 20 seconds), its engine taken into `slice`.
    static std::optional<EngineResult> next_results(ChangeQueue& queue, TweakSlice& slice) {
        for (int i = 0; i < 4000; i++) {
            if (std::optional<EngineResult> result = collect_command(queue)) {
                if (result->engine)
                    take_engine(slice, *result->engine);
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
};

}  // namespace

// One command at a time: while a switch runs, detections and checks wait for their turn (asked
// twice, they run once) and changes are refused. A change holds back an update's restart, a
// detection does not. Each result comes in the order asked, with its own texts.
TEST_F(EngineJob, OneCommandAtATimeDetectionsWaitTheirTurn) {
    const JobContext context{std::make_shared<BusyFlag>(), std::make_shared<RedrawSignal>()};
    TweakSlice slice(context);
    ChangeQueue queue(context);
    slice.engine = load_tweak_engine(std::nullopt);
    const size_t plan = tweak_index(slice.engine.catalog, "power_plan").value();
    ASSERT_EQ(slice.engine.states[plan], TweakState::Off);
    {
        ToolGate gate;
        ASSERT_EQ(request_command(queue, switch_command(plan, true), slice.engine, std::nullopt), CommandStart::Started);
        ASSERT_TRUE(gate.wait_for_a_tool());
        EXPECT_TRUE(context.busy->is_set());
        EXPECT_FALSE(switches_enabled(queue));
        EXPECT_EQ(switching_tweak(queue), std::optional<size_t>(plan));

        EXPECT_EQ(request_command(queue, EngineCommand{CommandKind::ScanAgain}, slice.engine, std::nullopt), CommandStart::Queued);
        EXPECT_EQ(request_command(queue, EngineCommand{CommandKind::CheckAgain}, slice.engine, std::nullopt), CommandStart::Queued);
        EXPECT_EQ(request_command(queue, EngineCommand{CommandKind::ScanAgain}, slice.engine, std::nullopt), CommandStart::Queued);
        EXPECT_EQ(request_command(queue, switch_command(0, true), slice.engine, std::nullopt), CommandStart::Refused);
        EXPECT_EQ(request_command(queue, EngineCommand{CommandKind::RevertAll}, slice.engine, std::nullopt), CommandStart::Refused);
        ASSERT_EQ(queue.queued.size(), 2u);
        EXPECT_TRUE(command_working(queue, CommandKind::ScanAgain));
        EXPECT_TRUE(command_working(queue, CommandKind::CheckAgain));
        EXPECT_FALSE(command_working(queue, CommandKind::SearchAgain));
        // Nothing runs twice: a second start is not possible while one runs.
        EXPECT_EQ(start_queued_command(queue, slice.engine, std::nullopt), CommandStart::Refused);
        gate.open();
    }
    std::optional<EngineResult> switched = next_results(queue, slice);
    ASSERT_TRUE(switched);
    ASSERT_TRUE(switched->outcome);
    EXPECT_EQ(switched->outcome->text, "Ultimate Performance power plan: on");
    EXPECT_FALSE(switched->readiness);
    EXPECT_EQ(slice.engine.states[plan], TweakState::Active);
    EXPECT_TRUE(slice.engine.backup.power_ours.has_value());
    EXPECT_FALSE(context.busy->is_set());

    ASSERT_TRUE(write_value(RegRoot::HKLM, SECURE_BOOT_KEY_PATH, "UEFISecureBootEnabled", RegValue::Dword(1)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, TRANSPARENCY_KEY, "EnableTransparency", RegValue::Dword(0)).ok());
    // Without the active plan in the registry the scan asks powercfg, which the gate holds.
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\User\\PowerSchemes",
                            "ActivePowerScheme", RegValue::Missing()).ok());
    {
        ToolGate gate;
        ASSERT_EQ(start_queued_command(queue, slice.engine, std::nullopt), CommandStart::Started);
        ASSERT_TRUE(gate.wait_for_a_tool());
        EXPECT_FALSE(context.busy->is_set()) << "a detection does not hold back the restart";
        gate.open();
    }
    std::optional<EngineResult> scanned = next_results(queue, slice);
    ASSERT_TRUE(scanned);
    ASSERT_TRUE(scanned->outcome);
    EXPECT_EQ(scanned->outcome->text, "Scan finished");
    EXPECT_TRUE(scanned->outcome->ok);
    ASSERT_TRUE(scanned->readiness);
    EXPECT_EQ(scanned->readiness->secure_boot, TriState::On);
    EXPECT_EQ(slice.engine.states[tweak_index(slice.engine.catalog, "transparency_off").value()], TweakState::Active);

    ASSERT_TRUE(write_value(RegRoot::HKLM, SECURE_BOOT_KEY_PATH, "UEFISecureBootEnabled", RegValue::Dword(0)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, TRANSPARENCY_KEY, "EnableTransparency", RegValue::Dword(1)).ok());
    ASSERT_EQ(start_queued_command(queue, slice.engine, std::nullopt), CommandStart::Started);
    std::optional<EngineResult> checked = next_results(queue, slice);
    ASSERT_TRUE(checked);
    EXPECT_FALSE(checked->outcome) << "Check again sets no status line";
    ASSERT_TRUE(checked->readiness);
    EXPECT_EQ(checked->readiness->secure_boot, TriState::Off);
    EXPECT_EQ(slice.engine.states[tweak_index(slice.engine.catalog, "transparency_off").value()], TweakState::Active)
        << "the checks alone leave the tweaks as they were";
    EXPECT_TRUE(queue.queued.empty());
    EXPECT_EQ(start_queued_command(queue, slice.engine, std::nullopt), CommandStart::Refused);
}

// "Scan again" while "Apply all recommended" runs: it waits and runs afterwards, so that a change
// made in Windows meanwhile shows, and the states match a fresh scan once both are done.
TEST_F(EngineJob, ScanAgainDuringApplyAllRecommendedRunsAfterIt) {
    HeadlessUi ui(ImVec2(900.0f, 4000.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    const auto draw = [&] { update(app, ui.fonts()); };
    app.selected_tab = Tab::Boost;
    ui.frame(draw);
    const size_t off = recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states);
    {
        ToolGate gate;
        ASSERT_TRUE(ui.click("Apply all recommended (" + std::to_string(off) + ")", draw));
        ASSERT_TRUE(gate.wait_for_a_tool());
        ASSERT_TRUE(ui.click("Overview", draw));
        ASSERT_TRUE(ui.click("Scan again", draw));
        ui.frame(draw);
        EXPECT_TRUE(ui.shows("Scanning...")) << "the button shows that its scan waits";
        EXPECT_FALSE(ui.shows("Scan again"));
        // Changed outside the program while the bulk action runs; the bulk action leaves optional
        // tweaks alone.
        ASSERT_TRUE(write_value(RegRoot::HKCU, TRANSPARENCY_KEY, "EnableTransparency", RegValue::Dword(0)).ok());
        gate.open();
    }
    finish_engine_commands(ui, app);
    ui.frame(draw);
    EXPECT_TRUE(ui.shows("Scan again"));
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Scan finished");
    EXPECT_EQ(sim::status_trace().end()[-2],
              "failed: 2 tweaks could not be switched on: THE FINALS on the high-performance GPU, THE FINALS + "
              "anti-cheat excluded from Defender scans (THE FINALS was not found. Enter its folder in THE FINALS tab).")
        << "the bulk action's summary came first";
    EXPECT_TRUE(applied_by_us(app.tweaks.engine.backup, "power_plan"));
    TweakEngine fresh = app.tweaks.engine;
    rescan(fresh, app.game.folder);
    EXPECT_EQ(app.tweaks.engine.states, fresh.states);
    EXPECT_EQ(app.tweaks.engine.states[tweak_index(fresh.catalog, "transparency_off").value()], TweakState::Active);
}

// The window does not wait for the first scan: while it still reads the tweaks, the Overview and the
// Boost tab say so and nothing can be switched. When it ends, its states are those of a fresh scan
// and first_scan.json holds what that scan saw.
TEST_F(EngineJob, TheFirstFrameIsDrawnBeforeTheFirstScanEnds) {
    const std::string record = std::string(APPDATA) + "\\ZintraBoost\\first_scan.json";
    HeadlessUi ui(ImVec2(900.0f, 4000.0f));
    CreationContext context;
    context.redraw = std::make_shared<RedrawSignal>();
    apply_style(ImGui::GetStyle());
    std::optional<AppState> app;
    const auto draw = [&] { update(*app, ui.fonts()); };
    {
        ToolGate gate;  // the scan asks powercfg
        app.emplace(create_app_state(context));
        ui.frame(draw);
        EXPECT_TRUE(ui.shows("Checking your settings...")) << "the first frame comes before the scan starts";
        start_background_readings(*app, context);
        ASSERT_TRUE(gate.wait_for_a_tool());
        ui.frame(draw);
        EXPECT_TRUE(ui.shows("Checking your settings..."));
        EXPECT_FALSE(ui.shows("Scan again")) << "no tiles and no buttons before the tweaks are in";
        EXPECT_FALSE(read_file(record)) << "the record comes from the scan that has not ended";
        ASSERT_TRUE(ui.click("Boost", draw));
        ui.frame(draw);
        EXPECT_TRUE(ui.shows("Checking your settings..."));
        EXPECT_FALSE(ui.shows("Game Mode"));
        for (const char* heading : {"Gaming and graphics", "Power and CPU", "Desktop look (optional)"})
            EXPECT_FALSE(ui.shows(heading)) << heading << ": a heading over no rows";
        EXPECT_FALSE(switches_enabled(app->changes));
        EXPECT_TRUE(boost_page(app->tweaks, app->changes).checking);
        for (const char* button : {"All recommended tweaks are on", "Revert everything", "Create restore point"})
            EXPECT_FALSE(ui.shows(button)) << button << ": no bulk buttons before the tweaks are in";
        gate.open();
    }
    finish_engine_commands(ui, *app);
    finish_probe(*app);
    ui.frame(draw);
    EXPECT_FALSE(ui.shows("Checking your settings..."));
    EXPECT_TRUE(ui.shows("Game Mode"));
    EXPECT_TRUE(ui.shows("Gaming and graphics"));
    EXPECT_TRUE(switches_enabled(app->changes));
    EXPECT_FALSE(app->status) << "nothing was asked for, so nothing is reported";

    const TweakEngine fresh = load_tweak_engine(app->game.folder);
    EXPECT_EQ(app->tweaks.engine.states, fresh.states);
    const std::optional<std::string> written = read_file(record);
    ASSERT_TRUE(written);
    const std::optional<FirstScan> first = first_scan_from_json(*written);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, app->tweaks.engine.first_scan);
    for (size_t i = 0; i < fresh.catalog.size(); i++)
        EXPECT_EQ(first->states.at(fresh.catalog[i].id), fresh.states[i] == TweakState::Active) << fresh.catalog[i].id;
}

// The table of commands has one row per kind, in order, and each row fits its kind: a change to
// Windows has its name in the history, a bulk action its verb, every command a working text.
TEST(CommandTable, EachKindHasARowThatFitsIt) {
    ASSERT_EQ(command_kind_count(), static_cast<size_t>(LAST_COMMAND_KIND) + 1);
    for (size_t i = 0; i < command_kind_count(); i++) {
        const CommandKind kind = static_cast<CommandKind>(i);
        const CommandRow& row = command_row(kind);
        SCOPED_TRACE(i);
        EXPECT_EQ(row.kind, kind);
        EXPECT_STRNE(row.working, "");
        EXPECT_EQ(is_bulk(kind), row.is_bulk);
        if (row.changes_windows)
            EXPECT_STRNE(row.history_name, "") << "each change it makes has its line in the history";
        if (row.is_bulk) {
            EXPECT_TRUE(row.changes_windows);
            EXPECT_STRNE(row.bulk_verb, "");
        } else {
            EXPECT_STREQ(row.bulk_verb, "");
        }
        const std::string status = row.status_name;
        EXPECT_TRUE(status.empty() || status.substr(status.size() - 2) == ": ") << status;
        // Detections and checks wait behind anything; a change to the tweaks only behind the restore point.
        EXPECT_EQ(waits_its_turn(kind, CommandKind::Switch), !row.changes_windows || kind == CommandKind::StartupSwitch);
        EXPECT_TRUE(waits_its_turn(kind, CommandKind::RestorePoint));
    }
    EXPECT_FALSE(is_bulk(static_cast<CommandKind>(command_kind_count()))) << "past the table: no bulk action";
}
