/*
 * Checks the power plan code from plain text up to whole conversations with powercfg. The plain
 * tests feed fixed strings to the GUID, hex index and listing parsers, while the Power fixture
 * runs the plan functions against a simulated PC whose state and tool calls are shared globals,
 * reset around each test. Reads go from a question through a runner to powercfg text, and the
 * parsers turn that text into a plan GUID or an AC value. The last tests put PowercfgMemo in that
 * path: prefetch first, then hand its runner to the same read functions.
 */
#include <gtest/gtest.h>

#include "power/power.h"
#include "power/plan_listing.h"
#include "powercfg/powercfg_model.h"
#include "sim/sim_pc.h"

namespace {

// Resets the simulated PC on both sides of a test, because replaced tools, changed plans and
// recorded calls live outside the test object and would otherwise reach the next one. Tests that
// merely parse text use plain TEST and need no reset.
class Power : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

// Spelled in lower case on purpose: active_scheme results are compared with it as exact text.
const char* const BALANCED = "381b4222-f694-41f0-9685-ff5bb260df2e";
const char* const ULTIMATE = "e9a42b02-d5df-448d-aa00-03f14749eb61";
const char* const SUB_PROCESSOR_GUID = "54533251-82be-4824-96c1-47b60b740d00";
const char* const BOOST_MODE = "be337238-0d82-4146-a960-4f3749d470c7";

}  // namespace

// A run counts when its groups have 8-4-4-4-12 hex digits. In the second case the first hyphen
// sits one place late (9 and 3 digits), so the search must go on to the next GUID and not give up.
// The two cases after it end in 11 digits and in two letters that are not hex, and give nothing.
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
    // A zero Guid shows the padding: leading zeros are written out, so the text keeps its 36
    // characters.
    EXPECT_EQ(guid_text(Guid{}), "00000000-0000-0000-0000-000000000000");
}

// The index is found by position, not by label, so it works in any display language. In the second
// case the hex words are 0, 0x64, 2 and 1; the last is the DC index and the one before it, 2, is
// the AC index. With fewer than two hex words there is no answer.
TEST(QhOutput, PlugInIndexIsTheSecondToLastHexWord) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> ac;
    };
    // In the fourth case 0x, 0xzz and 0x+ are no numbers, but 0x+2 does count: it is the last
    // word, which makes 0x1 the second to last. The U+00A0 case splits its literal after \xA0,
    // since a hex escape would otherwise swallow the following 0 as one more digit.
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

    // The plan is activated again after the write because Windows applies a changed value of the
    // current plan at that point. A minimum processor state of 100 percent is what turns
    // cpu_runs_full_speed from false to true.
    ASSERT_TRUE(set_ac_value("SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN", 100).ok());
    ASSERT_TRUE(set_active("SCHEME_CURRENT").ok());
    EXPECT_TRUE(cpu_runs_full_speed());
    const AcValue boost = read_ac_value(SUB_PROCESSOR_GUID, BOOST_MODE);
    EXPECT_TRUE(boost.found);
    EXPECT_EQ(boost.value, 1u);
    // A setting this PC lacks comes back with found false, so callers must look at found before
    // they use value.
    EXPECT_FALSE(read_ac_value(SUB_PROCESSOR_GUID, "00000000-0000-0000-0000-000000000001").found);

    // The result holds the GUID of the new copy, not of the template. The rename, activation and
    // deletion below must use that GUID.
    Result<std::string> plan = duplicate_scheme(ULTIMATE_TEMPLATE);
    ASSERT_TRUE(plan.ok());
    ASSERT_TRUE(rename_scheme(plan.value(), "Zintra Boost (Ultimate Performance)").ok());
    ASSERT_TRUE(set_active(plan.value()).ok());
    EXPECT_EQ(active_scheme(), std::optional<std::string>(plan.value()));
    EXPECT_FALSE(delete_scheme(plan.value()).ok());  // the active plan cannot go
    // Another plan has to be active before the copy can be deleted, so this switch must stay ahead
    // of the second delete_scheme.
    ASSERT_TRUE(set_active(BALANCED).ok());
    ASSERT_TRUE(delete_scheme(plan.value()).ok());
    EXPECT_FALSE(scheme_exists(plan.value()));

    // The error joins the command as it was run with powercfg's own message, so the caller can
    // show which step failed and why.
    EXPECT_EQ(set_active("11111111-2222-3333-4444-555555555555").error(),
              "powercfg /setactive 11111111-2222-3333-4444-555555555555: "
              "The power scheme, subgroup or setting specified does not exist.");
}

TEST_F(Power, PlanListingIsComparedInLowerCase) {
    // The replacement ignores its arguments and gives the same upper-case listing to every
    // question. BALANCED is then found only if case is evened out, and ULTIMATE must still be
    // missing although the tool exits with 0.
    sim::set_tool("powercfg", [](const std::vector<std::string>&) {
        return CommandOutput{0, "Power Scheme GUID: 381B4222-F694-41F0-9685-FF5BB260DF2E  (Balanced) *\r\n", ""};
    });
    EXPECT_TRUE(scheme_exists(BALANCED));
    EXPECT_FALSE(scheme_exists(ULTIMATE));
}

// Two places must agree after the call: powercfg's own hibernate state and the HibernateEnabled
// value in the registry.
TEST_F(Power, HibernateAlsoSetsHibernateEnabled) {
    ASSERT_TRUE(set_hibernate(false).ok());
    EXPECT_FALSE(sim::powercfg_state().hibernate);
    EXPECT_EQ(read_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled"),
              RegValue::Dword(0));
}

TEST_F(Power, DuplicateWithoutANewPlanFails) {
    // Exit code 0 with a blank line: the tool claims success but names no new plan.
    // duplicate_scheme must turn that into an error, as its callers use the value as a plan's
    // GUID.
    sim::set_tool("powercfg", [](const std::vector<std::string>&) { return CommandOutput{0, "\r\n", ""}; });
    Result<std::string> plan = duplicate_scheme(ULTIMATE_TEMPLATE);
    ASSERT_FALSE(plan.ok());
    EXPECT_EQ(plan.error(), "Windows did not create the plan (this PC may only allow the Balanced plan)");
}

TEST_F(Power, PowerModeNeedsBalancedAndAWindowsThatHasIt) {
    ASSERT_TRUE(set_overlay(BEST_PERFORMANCE_OVERLAY).ok());
    EXPECT_EQ(effective_overlay(), std::optional<std::string>("ded574b5-45a0-4f42-8737-46345c09c238"));

    // Any plan other than Balanced will do here; it makes the same call that succeeded above fail.
    ASSERT_TRUE(set_active("8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c").ok());
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), "Windows only allows the power mode on the Balanced power plan");

    // The other plan is still active, so both reasons to refuse now hold. The expected message
    // shows that missing Windows support is reported ahead of the wrong plan.
    sim::set_overlay_support(false);
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), "this Windows version has no power mode setting");
    EXPECT_FALSE(effective_overlay().has_value());
}

namespace {

// Cut out of a whole plan's listing, as powercfg prints it: with English labels, a value list,
// and a subgroup without settings.
const char* const LISTING =
    "Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)\r\n"
    "  GUID Alias: SCHEME_BALANCED\r\n"
    "  Subgroup GUID: 0012ee47-9041-4b5d-9b77-535fba8b1442  (Hard disk)\r\n"
    "    GUID Alias: SUB_DISK\r\n"
    "    Power Setting GUID: 6738e2c4-e8a5-4a42-b16a-e040e769756e  (Turn off hard disk after)\r\n"
    "      GUID Alias: DISKIDLE\r\n"
    "      Minimum Possible Setting:        0x00000000\r\n"
    "      Maximum Possible Setting:        0xffffffff\r\n"
    "    Current AC Power Setting Index: 0x000004b0\r\n"
    "    Current DC Power Setting Index: 0x00000258\r\n"
    "\r\n"
    "  Subgroup GUID: fea3413e-7e05-4911-9a71-700331f1c294  (Settings belonging to no subgroup)\r\n"
    "    GUID Alias: SUB_NONE\r\n"
    "  Subgroup GUID: 54533251-82be-4824-96c1-47b60b740d00  (Processor power management)\r\n"
    "    GUID Alias: SUB_PROCESSOR\r\n"
    "    Power Setting GUID: 893dee8e-2bef-41e0-89c6-b55d0929964c  (Minimum processor state)\r\n"
    "      GUID Alias: PROCTHROTTLEMIN\r\n"
    "      Minimum Possible Setting:        0x00000000\r\n"
    "      Maximum Possible Setting:        0x00000064\r\n"
    "    Current AC Power Setting Index: 0x00000005\r\n"
    "    Current DC Power Setting Index: 0x00000005\r\n"
    "\r\n"
    "    Power Setting GUID: be337238-0d82-4146-a960-4f3749d470c7  (Processor performance boost mode)\r\n"
    "      GUID Alias: PERFBOOSTMODE\r\n"
    "      Possible Setting Index: 000\r\n"
    "      Possible Setting Friendly Name: Disabled\r\n"
    "      Possible Setting Index: 002\r\n"
    "      Possible Setting Friendly Name: Aggressive\r\n"
    "    Current AC Power Setting Index: 0x00000002\r\n"
    "    Current DC Power Setting Index: 0x00000001\r\n";

// The same layout with German labels: the cut must not read them.
const char* const GERMAN_LISTING =
    "GUID des Energieschemas: 381b4222-f694-41f0-9685-ff5bb260df2e  (Ausbalanciert)\n"
    "  GUID der Untergruppe: 54533251-82be-4824-96c1-47b60b740d00  (Prozessorenergieverwaltung)\n"
    "    GUID-Alias: SUB_PROCESSOR\n"
    "    GUID der Energieeinstellung: 893dee8e-2bef-41e0-89c6-b55d0929964c  (Minimaler Leistungszustand)\n"
    "      GUID-Alias: PROCTHROTTLEMIN\n"
    "    Aktueller Wechselstrom-Einstellungsindex: 0x00000064\n"
    "    Aktueller Gleichstrom-Einstellungsindex: 0x00000005\n";

}  // namespace

// Subgroup and setting may be given as a GUID or an alias in any case, and the setting must lie
// inside the named subgroup. The cut also has to stop before the next setting: PROCTHROTTLEMIN
// ends with the indexes 5 and 5, but a cut running on into the boost mode would end with 2 and 1
// and parse as 2.
TEST(PlanListing, CutsOutEachSettingByGuidOrAlias) {
    struct Case {
        const char* listing;
        const char* subgroup;
        const char* setting;
        std::optional<std::uint32_t> ac;  // nothing: not in the listing
    };
    const Case cases[] = {
        {LISTING, "SUB_PROCESSOR", "PROCTHROTTLEMIN", 5},
        {LISTING, "54533251-82BE-4824-96C1-47B60B740D00", "893dee8e-2bef-41e0-89c6-b55d0929964c", 5},
        {LISTING, "sub_processor", "be337238-0d82-4146-a960-4f3749d470c7", 2},
        {LISTING, "SUB_DISK", "DISKIDLE", 0x4b0},
        {LISTING, "SUB_DISK", "PROCTHROTTLEMIN", std::nullopt},      // another subgroup's setting
        {LISTING, "SUB_NONE", "PERFBOOSTMODE", std::nullopt},        // a subgroup without settings
        {LISTING, "SUB_PROCESSOR", "PROCTHROTTLE", std::nullopt},    // part of a word is no alias
        {LISTING, "SUB_PROCESSOR", "0cc5b647-c1df-4637-891a-dec35c318583", std::nullopt},
        {GERMAN_LISTING, "SUB_PROCESSOR", "PROCTHROTTLEMIN", 100},
        {"The power scheme, subgroup or setting specified does not exist.\r\n", "SUB_PROCESSOR", "PROCTHROTTLEMIN",
         std::nullopt},
        {"", "SUB_PROCESSOR", "PROCTHROTTLEMIN", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> cut = setting_in_listing(c.listing, c.subgroup, c.setting);
        EXPECT_EQ(cut.has_value(), c.ac.has_value()) << c.subgroup << " " << c.setting;
        // A wrong presence is already reported above; this guard keeps an empty cut from being
        // dereferenced.
        if (cut && c.ac) {
            EXPECT_EQ(parse_ac_index(*cut), c.ac) << c.subgroup << " " << c.setting;
            // The first GUID in the cut is the plan's, not the setting's. The cut therefore starts
            // with the plan line, and code that reads the plan from a single setting's answer
            // works on it unchanged.
            EXPECT_EQ(first_guid(*cut), std::optional<std::string>("381b4222-f694-41f0-9685-ff5bb260df2e"));
        }
    }
    // Lines are split at \n alone, so the \r of a Windows line end stays on the returned line.
    EXPECT_EQ(plan_line_of_listing(LISTING),
              std::optional<std::string>("Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)\r"));
    EXPECT_EQ(plan_line_of_listing("no plan here\r\n"), std::nullopt);
}

namespace {

// Returns the arguments of the recorded powercfg runs in call order, leaving out other programs,
// so that a test can compare them with the questions it expects.
std::vector<std::vector<std::string>> powercfg_calls() {
    std::vector<std::vector<std::string>> calls;
    for (const sim::ToolCall& call : sim::tool_calls())
        if (call.program == "powercfg")
            calls.push_back(call.args);
    return calls;
}

// The questions of a scan: the active plan and four settings of the active plan, one of them not
// on this PC.
const std::vector<std::vector<std::string>> SCAN_QUESTIONS = {
    {"/getactivescheme"},
    {"/qh", "SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN"},
    {"/qh", "SCHEME_CURRENT", SUB_PROCESSOR_GUID, BOOST_MODE},
    {"/qh", "SCHEME_CURRENT", "2a737441-1930-4402-8d77-b2bebba308a3", "48e6b7a6-50f5-4782-a5d4-53bb8f07e226"},
    {"/qh", "SCHEME_CURRENT", SUB_PROCESSOR_GUID, "00000000-0000-0000-0000-000000000001"},
};

}  // namespace

// The memo asks for the plan's listing once and answers each question as powercfg would.
TEST_F(Power, MemoAnswersFromOneListingAsPowercfgWould) {
    // The state is a copy, so it has to be handed back with set_powercfg_state. Values are keyed
    // by subgroup and setting with a space between, and hold AC before DC. The AC value 2 differs
    // from the 1 of a fresh PC, so a stale or default answer would show.
    PowercfgState state = sim::powercfg_state();
    state.plans[0].values[std::string(SUB_PROCESSOR_GUID) + " " + BOOST_MODE] = {2, 1};
    sim::set_powercfg_state(state);

    PowercfgMemo memo(PowerReads::ToolsOnly);  // the registry holds the changed plan: powercfg alone here
    sim::clear_tool_calls();
    memo.prefetch(SCAN_QUESTIONS);
    // Five questions cost one run: the listing of the current plan also answers which plan is
    // active.
    EXPECT_EQ(powercfg_calls(), (std::vector<std::vector<std::string>>{{"/qh", "SCHEME_CURRENT"}}));

    const PowercfgRunner from_memo = memo.runner();
    EXPECT_EQ(active_scheme(from_memo), std::optional<std::string>(BALANCED));
    // Starts at 1 because the first question, /getactivescheme, has no subgroup or setting to take
    // from q[2] and q[3].
    for (size_t i = 1; i < SCAN_QUESTIONS.size(); i++) {
        const std::vector<std::string>& q = SCAN_QUESTIONS[i];
        const AcValue memo_read = read_ac_value(q[2], q[3], from_memo), own_read = read_ac_value(q[2], q[3]);
        EXPECT_EQ(memo_read.found, own_read.found) << q[3];
        EXPECT_EQ(memo_read.value, own_read.value) << q[3];
    }
    // Asking the memo again adds no run. The total stays at 1 listing, 1 question for the missing
    // setting and 4 direct reads, which makes 6.
    EXPECT_EQ(read_ac_value(SUB_PROCESSOR_GUID, BOOST_MODE, from_memo).value, 2u);
    // Only the setting the listing lacks was asked for on its own (and once more by the direct reads).
    EXPECT_EQ(powercfg_calls().size(), 1u + 1u + (SCAN_QUESTIONS.size() - 1));
}

// A powercfg that cannot list a whole plan still answers each question on its own.
TEST_F(Power, MemoFallsBackToOneQuestionASettingWhenTheListingFails) {
    // The handler below refers to this local model, so powercfg must not be run after the test
    // body ends.
    PowercfgModel model{sim::powercfg_state()};
    sim::set_tool("powercfg", [&model](const std::vector<std::string>& args) {
        // Two arguments mean the whole plan's listing. A question about one setting has four and
        // goes on to the model.
        if (args.size() == 2 && args[0] == "/qh")
            return CommandOutput{1, "", "Invalid Parameters -- try \"/?\" for help\r\n"};
        const PowercfgOutput out = model.run(args);
        return CommandOutput{out.exit_code, out.out, out.err};
    });
    PowercfgMemo memo;
    // The failed listing must not be remembered as an answer. The reads below still get the plan,
    // the value 5, and a plain "not found" for the setting this PC lacks.
    memo.prefetch(SCAN_QUESTIONS);
    EXPECT_EQ(active_scheme(memo.runner()), std::optional<std::string>(BALANCED));
    const AcValue minimum = read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN", memo.runner());
    EXPECT_TRUE(minimum.found);
    EXPECT_EQ(minimum.value, 5u);
    EXPECT_FALSE(read_ac_value(SUB_PROCESSOR_GUID, "00000000-0000-0000-0000-000000000001", memo.runner()).found);
}
