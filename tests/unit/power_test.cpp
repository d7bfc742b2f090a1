#include <gtest/gtest.h>

#include "power/power.h"
#include "sim/sim_pc.h"

namespace {

class Power : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

const char* const BALANCED = "381b4222-f694-41f0-9685-ff5bb260df2e";
const char* const ULTIMATE = "e9a42b02-d5df-448d-aa00-03f14749eb61";
const char* const SUB_PROCESSOR_GUID = "54533251-82be-4824-96c1-47b60b740d00";
const char* const BOOST_MODE = "be337238-0d82-4146-a960-4f3749d470c7";

}  // namespace

TEST(FirstGuid, FindsTheFirstWellFormedRunLowerCased) {
    struct Case {
        std::string text;
        std::optional<std::string> guid;
    };
    const Case cases[] = {
        {"Power Scheme GUID: 381B4222-F694-41F0-9685-FF5BB260DF2E  (Balanced)", "381b4222-f694-41f0-9685-ff5bb260df2e"},
        {"381b4222f-694-41f0-9685-ff5bb260df2e then 8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c",
         "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c"},
        {"381b4222-f694-41f0-9685-ff5bb260df2", std::nullopt},
        {"381b4222-f694-41f0-9685-ff5bb260dfzz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first_guid(c.text), c.guid) << c.text;
}

TEST(GuidText, WritesTheFiveLowerCaseGroups) {
    EXPECT_EQ(guid_text(BEST_PERFORMANCE_OVERLAY), "ded574b5-45a0-4f42-8737-46345c09c238");
    EXPECT_EQ(guid_text(Guid{}), "00000000-0000-0000-0000-000000000000");
}

TEST(QhOutput, PlugInIndexIsTheSecondToLastHexWord) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> ac;
    };
    const Case cases[] = {
        {"Current AC Power Setting Index: 0x00000064\r\nCurrent DC Power Setting Index: 0x00000005\r\n", 100},
        {"Minimum Possible Setting: 0x00000000\nMaximum: 0x00000064\n AC 0x00000002\n DC 0x00000001", 2},
        {"only one 0x00000064", std::nullopt},
        {"0x 0xzz 0x+ 0x1\t0x+2", 1},
        {"0x100000000 0x7 0x8", 7},                 // too large: skipped
        {"0xFFFFFFFF\xC2\xA0" "0x1", 0xFFFFFFFF},   // U+00A0 separates words too
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_ac_index(c.text), c.ac) << c.text;
}

TEST_F(Power, ReadsAndWritesPlansThroughPowercfg) {
    EXPECT_EQ(active_scheme(), std::optional<std::string>(BALANCED));
    EXPECT_TRUE(scheme_exists(BALANCED));
    EXPECT_FALSE(scheme_exists(ULTIMATE));  // a hidden template
    EXPECT_FALSE(cpu_runs_full_speed());

    ASSERT_TRUE(set_ac_value("SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN", 100).ok());
    ASSERT_TRUE(set_active("SCHEME_CURRENT").ok());
    EXPECT_TRUE(cpu_runs_full_speed());
    const AcValue boost = read_ac_value(SUB_PROCESSOR_GUID, BOOST_MODE);
    EXPECT_TRUE(boost.found);
    EXPECT_EQ(boost.value, 1u);
    EXPECT_FALSE(read_ac_value(SUB_PROCESSOR_GUID, "00000000-0000-0000-0000-000000000001").found);

    Result<std::string> plan = duplicate_scheme(ULTIMATE_TEMPLATE);
    ASSERT_TRUE(plan.ok());
    ASSERT_TRUE(rename_scheme(plan.value(), "Zintra Boost (Ultimate Performance)").ok());
    ASSERT_TRUE(set_active(plan.value()).ok());
    EXPECT_EQ(active_scheme(), std::optional<std::string>(plan.value()));
    EXPECT_FALSE(delete_scheme(plan.value()).ok());  // the active plan cannot go
    ASSERT_TRUE(set_active(BALANCED).ok());
    ASSERT_TRUE(delete_scheme(plan.value()).ok());
    EXPECT_FALSE(scheme_exists(plan.value()));

    EXPECT_EQ(set_active("11111111-2222-3333-4444-555555555555").error(),
              "powercfg /setactive 11111111-2222-3333-4444-555555555555: "
              "The power scheme, subgroup or setting specified does not exist.");
}

TEST_F(Power, PlanListingIsComparedInLowerCase) {
    sim::set_tool("powercfg", [](const std::vector<std::string>&) {
        return CommandOutput{0, "Power Scheme GUID: 381B4222-F694-41F0-9685-FF5BB260DF2E  (Balanced) *\r\n", ""};
    });
    EXPECT_TRUE(scheme_exists(BALANCED));
    EXPECT_FALSE(scheme_exists(ULTIMATE));
}

TEST_F(Power, HibernateAlsoSetsHibernateEnabled) {
    ASSERT_TRUE(set_hibernate(false).ok());
    EXPECT_FALSE(sim::powercfg_state().hibernate);
    EXPECT_EQ(read_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled"),
              RegValue::Dword(0));
}

TEST_F(Power, DuplicateWithoutANewPlanFails) {
    sim::set_tool("powercfg", [](const std::vector<std::string>&) { return CommandOutput{0, "\r\n", ""}; });
    Result<std::string> plan = duplicate_scheme(ULTIMATE_TEMPLATE);
    ASSERT_FALSE(plan.ok());
    EXPECT_EQ(plan.error(), "Windows did not create the plan (this PC may only allow the Balanced plan)");
}

TEST_F(Power, PowerModeNeedsBalancedAndAWindowsThatHasIt) {
    ASSERT_TRUE(set_overlay(BEST_PERFORMANCE_OVERLAY).ok());
    EXPECT_EQ(effective_overlay(), std::optional<std::string>("ded574b5-45a0-4f42-8737-46345c09c238"));

    ASSERT_TRUE(set_active("8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c").ok());
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), "Windows only allows the power mode on the Balanced power plan");

    sim::set_overlay_support(false);
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), "this Windows version has no power mode setting");
    EXPECT_FALSE(effective_overlay().has_value());
}
