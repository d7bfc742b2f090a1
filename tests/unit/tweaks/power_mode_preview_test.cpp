// The power mode's line in "What will change": Windows takes a power mode only on the Balanced
// plan, so on any other plan the preview says why the switch would fail instead of a change.
#include <gtest/gtest.h>

#include <string>

#include "power/power.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"
#include "tweaks/engine.h"
#include "tweaks/preview.h"

TEST(PowerModePreview, OnlyTheBalancedPlanTakesAPowerMode) {
    const struct {
        const char* plan;
        const char* name;
        std::string problem;
        std::string change;  // the change it shows, "" for none
    } cases[] = {
        {BALANCED_SCHEME, "Balanced", "", "Power mode: Balanced -> Best performance"},
        {"8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c", "High performance",
         "Windows only allows the power mode on the Balanced power plan", ""},
        {"a1841308-3541-4fab-bc81-f71556f20b4a", "Power saver",
         "Windows only allows the power mode on the Balanced power plan", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::reset();
        PowercfgState power = sim::powercfg_state();
        power.active = c.plan;
        // A minimum processor state below 100 %: otherwise the plan counts as full speed already.
        for (PowerPlan& plan : power.plans)
            plan.values["54533251-82be-4824-96c1-47b60b740d00 893dee8e-2bef-41e0-89c6-b55d0929964c"] = {50, 50};
        sim::set_powercfg_state(power);
        const TweakEngine engine = load_tweak_engine(std::nullopt);
        const size_t index = tweak_index(engine.catalog, "power_mode_best").value();
        ASSERT_EQ(engine.states[index], TweakState::Off);
        const ActionPreview preview = preview_apply_listed(engine, {index}, std::nullopt);
        ASSERT_EQ(preview.size(), 1u);
        EXPECT_EQ(preview[0].problem, c.problem);
        if (c.change.empty()) {
            EXPECT_TRUE(preview[0].changes.empty());
        } else {
            ASSERT_EQ(preview[0].changes.size(), 1u);
            EXPECT_EQ(planned_change_text(preview[0].changes[0]), c.change);
        }
    }
    sim::reset();
}
