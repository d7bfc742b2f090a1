// While the restore point is being made, the one change asked for meanwhile waits for it, and the
// control that asked for it says so until the restore point ends; then the change runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/carry_out.h"
#include "app/engine_actions.h"
#include "harness/tool_gate.h"
#include "sim/sim_pc.h"
#include "sysfacts/live_readings.h"
#include "tweaks/catalog.h"
#include "tweaks/tweak_slice.h"
#include "ui/boost_page.h"
#include "ui/overview_page.h"
#include "unit/app/app_core_fixture.h"

using namespace app_test;

namespace {

const char* const WAITING = "Waiting for the restore point...";

size_t index_of(const AppState& app, const char* id) {
    return tweak_index(app.tweaks.engine.catalog, id).value();
}

const BoostRow& row_of(const BoostPage& page, size_t index) {
    for (const BoostGroup& group : page.groups)
        for (const BoostRow& row : group.rows)
            if (row.index == index)
                return row;
    static const BoostRow none;
    ADD_FAILURE() << "no row for tweak " << index;
    return none;
}

const OverviewEntry* entry_of(const OverviewPage& page, size_t index) {
    for (const OverviewGroup& group : page.groups)
        for (const OverviewEntry& entry : group.entries)
            if (entry.entry.index == index)
                return &entry;
    return nullptr;
}

}  // namespace

// Each way to ask for a change during the restore point, and where the window says that it waits.
TEST_F(WindowlessApp, AChangeAskedForDuringTheRestorePointSaysItWaits) {
    struct Case {
        const char* what;
        std::function<void(AppState&)> ask;
        std::function<std::string(const AppState&)> shown;  // the text of the control that asked
        std::function<bool(const AppState&)> done;          // the change ran after the restore point
    };
    const auto transparency = [](const AppState& app) { return index_of(app, "transparency_off"); };
    const auto on_by_us = [](const char* id) {
        return [id](const AppState& app) { return applied_by_us(app.tweaks.engine.backup, id); };
    };
    const Case cases[] = {
        {"a switch on",
         [&](AppState& app) { switch_tweak(app, transparency(app), true); },
         [&](const AppState& app) { return row_of(boost_page(app.tweaks, app.changes, app.history), transparency(app)).state_line; },
         on_by_us("transparency_off")},
        {"a switch back",
         [&](AppState& app) { switch_tweak(app, index_of(app, "game_dvr_off"), false); },
         [&](const AppState& app) {
             return row_of(boost_page(app.tweaks, app.changes, app.history), index_of(app, "game_dvr_off")).state_line;
         },
         [](const AppState& app) { return !applied_by_us(app.tweaks.engine.backup, "game_dvr_off"); }},
        {"Apply all recommended",
         [](AppState& app) { start_bulk_action(app, CommandKind::ApplyRecommended); },
         [](const AppState& app) { return boost_page(app.tweaks, app.changes, app.history).apply.label; },
         on_by_us("power_plan")},
        {"Optimize the rest",
         [](AppState& app) { start_bulk_action(app, CommandKind::ApplyRecommended); },
         [](const AppState& app) {
             const std::string label = overview_page(app, LiveReadings{}, 0.0).optimize_rest.label;
             return label.substr(0, label.find("###"));
         },
         on_by_us("power_plan")},
        {"Revert everything",
         [](AppState& app) { start_bulk_action(app, CommandKind::RevertAll); },
         [](const AppState& app) { return boost_page(app.tweaks, app.changes, app.history).revert.label; },
         [](const AppState& app) { return !applied_by_us(app.tweaks.engine.backup, "game_dvr_off"); }},
        {"a tweak's Optimize on the Overview",
         [&](AppState& app) { switch_tweak(app, index_of(app, "mouse_accel_off"), true); },
         [&](const AppState& app) {
             const OverviewPage page = overview_page(app, LiveReadings{}, 0.0);
             const OverviewEntry* entry = entry_of(page, index_of(app, "mouse_accel_off"));
             return entry && entry->optimize ? entry->optimize->label : std::string("(no Optimize button)");
         },
         on_by_us("mouse_accel_off")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AppState& app = start();
        settle();
        switch_tweak(app, index_of(app, "game_dvr_off"), true);  // something of ours to put back
        settle();
        ASSERT_TRUE(applied_by_us(app.tweaks.engine.backup, "game_dvr_off"));
        {
            ToolGate gate;  // the restore point's PowerShell waits here
            start_restore_point(app);
            ASSERT_TRUE(gate.wait_for_a_tool());
            const std::string before = c.shown(app);
            EXPECT_NE(before.find(WAITING), 0u) << "says it waits before anything was asked";
            c.ask(app);
            begin_frame(app);
            EXPECT_EQ(c.shown(app).substr(0, std::string(WAITING).size()), WAITING) << c.shown(app);
            EXPECT_FALSE(c.done(app));
            gate.open();
        }
        settle();
        EXPECT_TRUE(c.done(app)) << "the waiting change never ran";
        EXPECT_NE(c.shown(app).find(WAITING), 0u) << c.shown(app);
        TearDown();
    }
}
