// The app core with no window at all: no Dear ImGui frame, no redraw signal. What the command line
// will run is exactly this: the same actions, the same engine queue, the same backup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_start.h"
#include "app/carry_out.h"
#include "app/engine_actions.h"
#include "crash/pc_picture.h"
#include "harness/tool_gate.h"
#include "platform/clock.h"
#include "sim/sim_pc.h"
#include "tweaks/bulk.h"
#include "tweaks/tweak_slice.h"
#include "test_release_key.h"
#include "updater/updater_slice.h"
#include "ui/boost_page.h"

namespace {

constexpr const char* TRANSPARENCY_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Takes the jobs' results the way a frame does, without drawing, until nothing runs or waits.
void settle(AppState& app) {
    for (int i = 0; i < 4000; i++) {
        begin_frame(app);
        const bool busy = app.changes.commands.in_flight() || !app.changes.queued.empty() ||
                          first_scan_pending(app.changes) || app.pc_facts.probe.in_flight() ||
                          app.tweaks.preview_due || app.tweaks.preview_job.in_flight();
        if (!busy)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the app core's jobs did not end";
}

size_t index_of(const AppState& app, const char* id) {
    return tweak_index(app.tweaks.engine.catalog, id).value();
}

TweakState state_of(const AppState& app, const char* id) {
    return app.tweaks.engine.states[index_of(app, id)];
}

class AppCore : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        ASSERT_TRUE(write_value(RegRoot::HKCU, TRANSPARENCY_KEY, "EnableTransparency", RegValue::Dword(1)).ok());
        // A real PC's mouse values, as Windows keeps them and uses them now.
        const std::pair<const char*, const char*> mouse[] = {{"MouseThreshold1", "6"}, {"MouseThreshold2", "10"},
                                                             {"MouseSpeed", "1"}};
        for (const auto& [name, value] : mouse)
            ASSERT_TRUE(write_value(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str(value)).ok());
    }
    void TearDown() override { sim::set_change_observer({}); }

    // Built as the program's start builds it, with no window to wake.
    AppState start() {
        const CreationContext context;
        AppState app = create_app_state(context);
        start_background_readings(app, context);
        settle(app);
        return app;
    }
};

}  // namespace

TEST_F(AppCore, SwitchesAndBulkActionsRunWithoutAWindow) {
    const PcPicture before = take_picture();
    AppState app = start();
    ASSERT_FALSE(first_scan_pending(app.changes));
    ASSERT_EQ(state_of(app, "transparency_off"), TweakState::Off);

    switch_tweak(app, index_of(app, "transparency_off"), true);
    settle(app);
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Active);
    EXPECT_TRUE(applied_by_us(app.tweaks.engine.backup, "transparency_off"));
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Transparency effects off: on");
    switch_tweak(app, index_of(app, "transparency_off"), false);
    settle(app);
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Off);
    EXPECT_TRUE(differences(before, take_picture()).empty());

    start_bulk_action(app, CommandKind::ApplyRecommended);
    settle(app);
    EXPECT_TRUE(applied_by_us(app.tweaks.engine.backup, "power_plan"));
    EXPECT_TRUE(anything_to_revert(app.tweaks.engine.catalog, app.tweaks.engine.backup));
    EXPECT_FALSE(differences(before, take_picture()).empty());

    start_bulk_action(app, CommandKind::RevertAll);
    settle(app);
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Everything is back to your original settings.");
    EXPECT_FALSE(anything_to_revert(app.tweaks.engine.catalog, app.tweaks.engine.backup));
    for (const std::string& line : differences(before, take_picture()))
        ADD_FAILURE() << "not put back: " << line;
}

// A kind that is not a bulk action is a caller's slip: it is reported, and nothing else runs in
// its place.
TEST_F(AppCore, AnUnknownBulkKindIsAnErrorNotAnotherAction) {
    AppState app = start();
    switch_tweak(app, index_of(app, "transparency_off"), true);
    settle(app);
    const Backup backup = app.tweaks.engine.backup;
    for (const CommandKind kind : {CommandKind::ScanAgain, CommandKind::Switch, CommandKind::RestorePoint,
                                   static_cast<CommandKind>(99)}) {
        start_bulk_action(app, kind);
        EXPECT_FALSE(app.changes.commands.in_flight()) << static_cast<int>(kind);
        ASSERT_TRUE(app.status);
        EXPECT_FALSE(app.status->ok);
        EXPECT_EQ(app.status->text, "unknown command");
        settle(app);
        EXPECT_EQ(app.tweaks.engine.backup, backup) << "nothing was reverted";
    }
    // And the engine itself turns an unknown command into an error, never a change.
    const EngineResult result =
        run_engine_command(EngineCommand(static_cast<CommandKind>(99)), app.tweaks.engine, std::nullopt);
    ASSERT_TRUE(result.outcome);
    EXPECT_FALSE(result.outcome->ok);
    EXPECT_FALSE(result.engine);
}

// The restore point is the safety net: a change asked for while it is being made waits for it,
// and its button says so. Every change to Windows comes after the restore point's end on the
// simulated clock.
TEST_F(AppCore, ChangesAskedForDuringTheRestorePointWaitForIt) {
    AppState app = start();
    std::mutex mutex;
    std::vector<std::pair<double, std::string>> changes;  // simulated time, what changed
    sim::set_change_observer([&](const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        changes.emplace_back(monotonic_seconds(), what);
    });
    const size_t off = recommended_off_count(app.tweaks.engine.catalog, app.tweaks.engine.states);
    ASSERT_GT(off, 0u);
    double restore_started = 0.0;
    {
        ToolGate gate;  // the restore point's PowerShell run waits here
        start_restore_point(app);
        ASSERT_TRUE(gate.wait_for_a_tool());
        restore_started = monotonic_seconds();
        EXPECT_EQ(boost_page(app.tweaks, app.changes).restore.label, "Creating restore point...");
        EXPECT_TRUE(switches_enabled(app.changes)) << "a change may be asked for; it waits";

        start_bulk_action(app, CommandKind::ApplyRecommended);
        EXPECT_EQ(app.changes.queued.size(), 1u);
        const BoostPage page = boost_page(app.tweaks, app.changes);
        EXPECT_EQ(page.apply.label, "Waiting for the restore point...");
        EXPECT_FALSE(page.apply.enabled);
        EXPECT_FALSE(switches_enabled(app.changes)) << "one change waits; the others are refused";
        switch_tweak(app, index_of(app, "transparency_off"), true);
        EXPECT_EQ(app.changes.queued.size(), 1u);
        EXPECT_EQ(app.status->text, "Wait until the running action is done.");

        for (int i = 0; i < 20; i++)
            begin_frame(app);  // frames meanwhile start nothing
        EXPECT_EQ(app.changes.running.kind(), CommandKind::RestorePoint);
        {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_TRUE(changes.empty()) << "nothing changed before the restore point: " << changes.front().second;
        }
        sim::advance_clock(40.0);  // a restore point takes its time
        gate.open();
    }
    settle(app);
    EXPECT_TRUE(applied_by_us(app.tweaks.engine.backup, "power_plan")) << "the waiting change ran after it";
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Off) << "the refused switch never ran (the tweak is optional)";

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().second, "powershell Enable-ComputerRestore");
    const double restore_ended = changes.front().first;
    EXPECT_GE(restore_ended, restore_started + 40.0);
    for (size_t i = 1; i < changes.size(); i++)
        EXPECT_GE(changes[i].first, restore_ended) << changes[i].second;
    const std::vector<std::string> trace = sim::status_trace();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.end()[-2], "Restore point created.");
}

// A system that refuses every new thread: the first scan reads the tweaks on the calling thread, a
// switch says why it did not start and leaves the busy flag clear, so that an update's restart is
// not held back for good, and the updater's row says that it could not start.
TEST_F(AppCore, WithoutThreadsNothingHangsAndEveryRefusalIsSaid) {
    sim::refuse_threads(true);
    const CreationContext context;
    AppState app = create_app_state(context);
    start_background_readings(app, context);
    EXPECT_FALSE(first_scan_pending(app.changes)) << "read here, since no thread could";
    EXPECT_EQ(app.tweaks.engine.states.size(), app.tweaks.engine.catalog.size());
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Off);
    EXPECT_FALSE(app.pc_facts.probe.in_flight());
    const TestReleaseKey key;
    EXPECT_FALSE(start_updater(app.updater, app.jobs, ReleaseSource{"https://updates.example", {key.public_hex()}}));
    const UpdateStatus updater = app.updater.status->get();
    EXPECT_EQ(updater.state, UpdateState::Failed);
    EXPECT_EQ(updater.text, "could not start a background job");

    switch_tweak(app, index_of(app, "transparency_off"), true);
    ASSERT_TRUE(app.status);
    EXPECT_FALSE(app.status->ok);
    EXPECT_EQ(app.status->text, "Switch: could not start a background job");
    EXPECT_FALSE(app.changes.commands.in_flight());
    EXPECT_FALSE(app.jobs.busy->is_set()) << "nothing holds back an update's restart";
    EXPECT_TRUE(switches_enabled(app.changes));
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Off);
    EXPECT_FALSE(applied_by_us(app.tweaks.engine.backup, "transparency_off"));

    start_bulk_action(app, CommandKind::ApplyRecommended);
    EXPECT_EQ(app.status->text, "Apply all recommended: could not start a background job");
    EXPECT_TRUE(app.jobs.busy->claim_restart()) << "the updater can still restart";
}


// A command whose work throws (out of memory, a file system error in a console tool's start) fails
// with a text on the status line and leaves the queue, the switches and the busy flag free: the
// next change runs, and an update may restart.
TEST_F(AppCore, ACommandWhoseWorkThrowsFailsAndFreesTheQueue) {
    AppState app = start();
    const struct {
        const char* name;
        std::function<void()> thrower;
        std::function<void(AppState&)> ask;
        const char* error;
    } cases[] = {
        {"restore point, out of memory", [] { throw std::bad_alloc(); }, [](AppState& a) { start_restore_point(a); },
         "std::bad_alloc"},
        {"apply all, file system",
         [] { throw std::filesystem::filesystem_error("tool", std::make_error_code(std::errc::io_error)); },
         [](AppState& a) { start_bulk_action(a, CommandKind::ApplyRecommended); }, "tool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::set_before_tool_run(c.thrower);
        c.ask(app);
        settle(app);
        sim::set_before_tool_run({});
        ASSERT_TRUE(app.status);
        EXPECT_FALSE(app.status->ok);
        EXPECT_NE(app.status->text.find("the work stopped on an error: "), std::string::npos) << app.status->text;
        EXPECT_NE(app.status->text.find(c.error), std::string::npos) << app.status->text;
        EXPECT_FALSE(app.changes.commands.in_flight());
        EXPECT_FALSE(app.jobs.busy->is_set()) << "the busy flag is released";
        EXPECT_TRUE(switches_enabled(app.changes));
        EXPECT_FALSE(app.tweaks.engine.catalog.empty()) << "the engine is left as it was";
    }
    switch_tweak(app, index_of(app, "transparency_off"), true);
    settle(app);
    EXPECT_EQ(state_of(app, "transparency_off"), TweakState::Active) << "the next change runs";
}
