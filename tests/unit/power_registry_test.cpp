// The power questions answered from the registry against powercfg's own answers: on seeded random
// PCs, a scan that reads the registry first detects and reads exactly what a scan that asks
// powercfg alone does, and starts no powercfg where the registry holds every answer. Where the
// registry cannot tell (a policy decides, a value is not stored or not a number), powercfg is asked.
#include <gtest/gtest.h>

#include <random>

#include "crash/start_pc.h"
#include "power/power.h"
#include "power/power_registry.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"
#include "tweaks/engine.h"
#include "tweaks/states.h"

namespace {

// Windows' own key names, written out: the program's constants are checked against them.
const char* const SCHEMES = "SYSTEM\\CurrentControlSet\\Control\\Power\\User\\PowerSchemes";
const char* const DEFINITIONS = "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerSettings";
const char* const POLICY = "SOFTWARE\\Policies\\Microsoft\\Power\\PowerSettings";
const char* const PROCESSOR = "54533251-82be-4824-96c1-47b60b740d00";
const char* const BOOST = "be337238-0d82-4146-a960-4f3749d470c7";
const char* const MIN_STATE = "893dee8e-2bef-41e0-89c6-b55d0929964c";
const char* const HIGH_PERFORMANCE = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";

void put(const std::string& path, const std::string& name, const RegValue& value) {
    ASSERT_TRUE(write_value(RegRoot::HKLM, path, name, value).ok()) << path << "\\" << name;
}

std::string stored(const std::string& plan, const char* setting) {
    return std::string(SCHEMES) + "\\" + plan + "\\" + PROCESSOR + "\\" + setting;
}

// What the registry holds beside the plans, each a reason for it not to answer, and with it a
// stored value that is wrong: the scan reads right only by asking powercfg.
struct RegistryCase {
    const char* name;
    void (*change)(const std::string& active);
};

const RegistryCase CASES[] = {
    {"every plan in the registry", [](const std::string&) {}},
    {"a policy sets the boost mode",
     [](const std::string& active) {
         put(std::string(POLICY) + "\\" + BOOST, "ACSettingIndex", RegValue::Dword(2));
         put(stored(active, BOOST), "ACSettingIndex", RegValue::Dword(2));
     }},
    {"a policy chooses the plan",
     [](const std::string& active) {
         const std::string other = active == HIGH_PERFORMANCE ? BALANCED_SCHEME : HIGH_PERFORMANCE;
         put(POLICY, "ActivePowerScheme", RegValue::Str(active));
         put(SCHEMES, "ActivePowerScheme", RegValue::Str(other));
     }},
    {"the active plan's key is gone",
     [](const std::string&) { put(SCHEMES, "ActivePowerScheme", RegValue::Str("0badf00d-0000-4000-8000-000000000001")); }},
    {"the minimum state is stored as text",
     [](const std::string& active) { put(stored(active, MIN_STATE), "ACSettingIndex", RegValue::Str("100")); }},
    {"the plan stores no battery index",
     [](const std::string& active) { put(stored(active, MIN_STATE), "DCSettingIndex", RegValue::Missing()); }},
    {"the processor subgroup is not defined",
     [](const std::string& active) {
         put(std::string(DEFINITIONS) + "\\" + PROCESSOR, "FriendlyName", RegValue::Missing());
         put(stored(active, BOOST), "ACSettingIndex", RegValue::Dword(2));
     }},
};

int powercfg_starts() {
    int starts = 0;
    for (const sim::ToolCall& call : sim::tool_calls())
        starts += call.program == "powercfg";
    return starts;
}

struct Scan {
    std::vector<TweakState> states;
    ScanReadings readings;
    int powercfg = 0;
};

Scan scan(const TweakEngine& engine, const std::optional<std::string>& game_folder, PowerReads reads) {
    Scan result;
    sim::clear_tool_calls();
    result.states = scan_all(engine.catalog, engine.backup, game_folder, engine.dual_ccd_x3d, &result.readings, 0, reads);
    result.powercfg = powercfg_starts();
    return result;
}

class PowerRegistry : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

}  // namespace

TEST_F(PowerRegistry, ScanReadsWhatPowercfgAnswersOnSeededPcs) {
    for (const RegistryCase& registry : CASES) {
        for (unsigned seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(std::string(registry.name) + ", PC of seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const StartPc start = build_start_pc(random);
            const TweakEngine engine = load_tweak_engine(start.game_folder);
            sim::keep_power_plans_in_registry();
            registry.change(sim::powercfg_state().active);

            const Scan tools = scan(engine, start.game_folder, PowerReads::ToolsOnly);
            const Scan registry_first = scan(engine, start.game_folder, PowerReads::RegistryFirst);
            EXPECT_GT(tools.powercfg, 0);
            EXPECT_EQ(registry_first.states, tools.states);
            EXPECT_EQ(registry_first.readings.active_plan, tools.readings.active_plan);
            ASSERT_EQ(registry_first.readings.ac_values.size(), tools.readings.ac_values.size());
            for (const auto& [setting, value] : tools.readings.ac_values) {
                const AcValue& read = registry_first.readings.ac_values.at(setting);
                EXPECT_EQ(read.found, value.found) << setting;
                EXPECT_EQ(read.value, value.value) << setting;
            }
            if (&registry == &CASES[0])
                EXPECT_EQ(registry_first.powercfg, 0);
            else
                EXPECT_GT(registry_first.powercfg, 0);
        }
    }
}

// A PC whose registry holds none of the plans (as a reset one) is read through powercfg as before:
// one listing of the active plan.
TEST_F(PowerRegistry, RegistryWithoutThePlansLeavesEveryQuestionToPowercfg) {
    EXPECT_EQ(registry_active_scheme(), std::nullopt);
    EXPECT_EQ(registry_setting_indexes("SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN"), std::nullopt);
    const TweakEngine engine = load_tweak_engine(std::nullopt);
    const Scan scanned = scan(engine, std::nullopt, PowerReads::RegistryFirst);
    EXPECT_EQ(scanned.powercfg, 1);
    EXPECT_EQ(scanned.readings.active_plan, std::optional<std::string>(BALANCED_SCHEME));
}

// What powercfg changes, the registry holds at once: a value written and a plan made active are
// read back without a powercfg start, aliases and upper-case GUIDs alike.
TEST_F(PowerRegistry, ChangesThroughPowercfgAreReadBackFromTheRegistry) {
    ASSERT_TRUE(set_active(HIGH_PERFORMANCE).ok());
    ASSERT_TRUE(set_ac_value("SCHEME_CURRENT", PROCESSOR, BOOST, 2).ok());
    EXPECT_EQ(registry_active_scheme(), std::optional<std::string>(HIGH_PERFORMANCE));
    const std::optional<SettingIndexes> boost =
        registry_setting_indexes("SCHEME_CURRENT", "54533251-82BE-4824-96C1-47B60B740D00", BOOST);
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->ac, 2u);
    EXPECT_EQ(boost->dc, 1u);
    const std::optional<SettingIndexes> minimum = registry_setting_indexes(HIGH_PERFORMANCE, "SUB_PROCESSOR", "PROCTHROTTLEMIN");
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->ac, 100u);
    EXPECT_EQ(registry_setting_indexes("SCHEME_MAX", "SUB_PROCESSOR", "PROCTHROTTLEMIN"), std::nullopt);

    sim::clear_tool_calls();
    PowercfgMemo memo;
    EXPECT_TRUE(cpu_runs_full_speed(memo.runner()));
    EXPECT_EQ(active_scheme(memo.runner()), std::optional<std::string>(HIGH_PERFORMANCE));
    EXPECT_EQ(read_ac_value("SUB_PROCESSOR", BOOST, memo.runner()).value, 2u);
    EXPECT_EQ(powercfg_starts(), 0);
    // A setting that Windows does not define in a subgroup it defines is not on this PC; one in a
    // subgroup it does not define is for powercfg to say.
    EXPECT_FALSE(read_ac_value("SUB_PROCESSOR", "0badf00d-0000-4000-8000-000000000002", memo.runner()).found);
    EXPECT_EQ(powercfg_starts(), 0);
    EXPECT_FALSE(read_ac_value("0badf00d-0000-4000-8000-000000000003", BOOST, memo.runner()).found);
    EXPECT_EQ(powercfg_starts(), 1);
}

// What the registry leaves open is asked of powercfg in one start, before the answers are read:
// here two settings whose plan stores no battery index, asked among questions the registry
// answers, and each of the first two twice.
TEST_F(PowerRegistry, PrefetchAsksPowercfgOnceForWhatTheRegistryLeavesOpen) {
    sim::keep_power_plans_in_registry();
    put(stored(BALANCED_SCHEME, BOOST), "DCSettingIndex", RegValue::Missing());
    put(stored(BALANCED_SCHEME, MIN_STATE), "DCSettingIndex", RegValue::Missing());
    const std::vector<std::vector<std::string>> questions = {
        {"/getactivescheme"},
        {"/getactivescheme"},
        {"/qh", "SCHEME_CURRENT", PROCESSOR, BOOST},
        {"/qh", "SCHEME_CURRENT", PROCESSOR, BOOST},
        {"/qh", "SCHEME_CURRENT", PROCESSOR, "0cc5b647-c1df-4637-891a-dec35c318583"},
        {"/qh", "SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN"},
    };
    sim::clear_tool_calls();
    PowercfgMemo memo;
    memo.prefetch(questions);
    EXPECT_EQ(powercfg_starts(), 1);
    EXPECT_EQ(active_scheme(memo.runner()), std::optional<std::string>(BALANCED_SCHEME));
    EXPECT_EQ(read_ac_value(PROCESSOR, "0cc5b647-c1df-4637-891a-dec35c318583", memo.runner()).value, 10u);
    EXPECT_EQ(read_ac_value(PROCESSOR, BOOST, memo.runner()).value, 1u);
    EXPECT_EQ(read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN", memo.runner()).value, 5u);
    EXPECT_EQ(powercfg_starts(), 1);
}
