#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "commands/commands.h"
#include "platform/files.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/windows_error.h"
#include "commands/tool_calls.h"
#include "power/power.h"
#include "power/power_registry.h"
#include "powercfg/powercfg_model.h"
#include "reg/registry.h"
#include "tweaks/kinds/defender_exclusion_kind.h"

namespace {

const char* const HIGH_PERFORMANCE = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";
const char* const BOOST_MODE = "54533251-82be-4824-96c1-47b60b740d00 be337238-0d82-4146-a960-4f3749d470c7";

std::string standin(const char* name = "powercfg_standin.exe") {
    return (executable_path()->parent_path() / name).string();
}

// What the stand-in writes where Windows keeps the plans, gone before and after each test: the
// prefix is shared with the other tests.
void forget_plans_in_registry() {
    for (const wchar_t* key : {L"SYSTEM\\CurrentControlSet\\Control\\Power\\User\\PowerSchemes",
                               L"SYSTEM\\CurrentControlSet\\Control\\Power\\PowerSettings"})
        (void)::RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
}

// The stand-in keeps its state in the file named by ZB_POWERCFG_STATE, which its runs inherit.
class PowercfgStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        state_path_ = executable_path()->parent_path().string() + "\\powercfg-standin-test.state";
        ::SetEnvironmentVariableW(L"ZB_POWERCFG_STATE", to_wide(state_path_).c_str());
        ::DeleteFileA(state_path_.c_str());
        forget_plans_in_registry();
    }
    void TearDown() override {
        ::SetEnvironmentVariableW(L"ZB_POWERCFG_STATE", nullptr);
        ::DeleteFileA(state_path_.c_str());
        forget_plans_in_registry();
    }
    // Sixteen Wine processes starting at once: now and then Wine fails to bring one up, and
    // CreateProcess says ERROR_INTERNAL_ERROR. The stand-in never ran then, so it is started once
    // more; what these tests check is what the runs that did start leave behind.
    Result<CommandOutput> run(const std::vector<std::string>& args) {
        Result<CommandOutput> answer = run_program(standin(), args);
        if (!answer.ok() && answer.error() == windows_error_text(ERROR_INTERNAL_ERROR)) {
            std::fprintf(stderr, "Wine could not start the stand-in (%s); starting it again\n", answer.error().c_str());
            answer = run_program(standin(), args);
        }
        return answer;
    }

    std::string state_path_;
};

}  // namespace

// The program asks its powercfg questions all at the same time. However they overlap, questions
// leave the state as it was, and each one answers from the seeded state.
TEST_F(PowercfgStandIn, QuestionsAskedAtOnceLeaveTheSeededStateAlone) {
    PowercfgState seeded = PowercfgModel::fresh_state();
    seeded.active = HIGH_PERFORMANCE;
    for (PowerPlan& plan : seeded.plans)
        plan.values[BOOST_MODE].first = 4;
    const std::string seeded_text = PowercfgModel::save(seeded);
    ASSERT_TRUE(write_file(state_path_, seeded_text, false));

    const std::vector<std::vector<std::string>> questions = {
        {"/getactivescheme"},
        {"/list"},
        {"/qh", "SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN"},
        {"/qh", "SCHEME_CURRENT", "54533251-82be-4824-96c1-47b60b740d00", "be337238-0d82-4146-a960-4f3749d470c7"},
    };
    for (int round = 0; round < 3; round++) {
        std::vector<Result<CommandOutput>> answers(16, Result<CommandOutput>::failure("not run"));
        std::vector<std::thread> callers;
        for (size_t i = 0; i < answers.size(); i++)
            callers.emplace_back([&, i] { answers[i] = run(questions[i % questions.size()]); });
        for (std::thread& caller : callers)
            caller.join();
        for (size_t i = 0; i < answers.size(); i++) {
            ASSERT_TRUE(answers[i].ok()) << answers[i].error();
            const std::string& out = answers[i].value().stdout_bytes;
            switch (i % questions.size()) {
            case 0: EXPECT_NE(out.find(HIGH_PERFORMANCE), std::string::npos) << out; break;
            case 1: EXPECT_NE(out.find(std::string(HIGH_PERFORMANCE) + "  (High performance) *"), std::string::npos) << out; break;
            case 2: EXPECT_NE(out.find("Current AC Power Setting Index: 0x00000064"), std::string::npos) << out; break;
            case 3: EXPECT_NE(out.find("Current AC Power Setting Index: 0x00000004"), std::string::npos) << out; break;
            }
        }
        EXPECT_EQ(read_file(state_path_), std::optional<std::string>(seeded_text)) << "round " << round;
    }
}

// Changes that overlap are all kept: each one works on the state the one before it left.
TEST_F(PowercfgStandIn, ChangesMadeAtOnceAreAllKept) {
    ASSERT_TRUE(write_file(state_path_, PowercfgModel::save(PowercfgModel::fresh_state()), false));
    const unsigned copies = 8;
    std::vector<std::thread> callers;
    for (unsigned i = 0; i < copies; i++)
        callers.emplace_back([&] { (void)run({"/duplicatescheme", "381b4222-f694-41f0-9685-ff5bb260df2e"}); });
    for (std::thread& caller : callers)
        caller.join();
    std::optional<std::string> text = read_file(state_path_);
    ASSERT_TRUE(text.has_value());
    const PowercfgState after = PowercfgModel::load(*text);
    EXPECT_EQ(after.created, copies);
    EXPECT_EQ(after.plans.size(), 4u + copies);
}

// Under Wine, through the Windows registry: what powercfg changed is read back from where Windows
// keeps the plans, and each answer read there is the stand-in's own.
TEST_F(PowercfgStandIn, TheRegistryAnswersAsPowercfgDoes) {
    ASSERT_TRUE(run({"/setactive", HIGH_PERFORMANCE}).ok());
    ASSERT_TRUE(run({"/setacvalueindex", "SCHEME_CURRENT", "SUB_PROCESSOR", "be337238-0d82-4146-a960-4f3749d470c7", "2"}).ok());

    EXPECT_EQ(registry_active_scheme(), std::optional<std::string>(HIGH_PERFORMANCE));
    const std::optional<SettingIndexes> boost =
        registry_setting_indexes("SCHEME_CURRENT", "SUB_PROCESSOR", "be337238-0d82-4146-a960-4f3749d470c7");
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->ac, 2u);
    const std::vector<std::vector<std::string>> questions = {
        {"/getactivescheme"},
        {"/qh", "SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMIN"},
        {"/qh", "SCHEME_CURRENT", "54533251-82be-4824-96c1-47b60b740d00", "be337238-0d82-4146-a960-4f3749d470c7"},
        {"/qh", "381b4222-f694-41f0-9685-ff5bb260df2e", "SUB_PROCESSOR", "PROCTHROTTLEMIN"},
        {"/qh", "SCHEME_CURRENT", "2a737441-1930-4402-8d77-b2bebba308a3", "48e6b7a6-50f5-4782-a5d4-53bb8f07e226"},
    };
    for (const std::vector<std::string>& question : questions) {
        SCOPED_TRACE(question.size() > 1 ? question[1] + " " + question[3] : question[0]);
        const std::optional<Result<std::string>> from_registry = powercfg_answer_from_registry(question);
        const Result<CommandOutput> from_tool = run(question);
        ASSERT_TRUE(from_registry && from_registry->ok());
        ASSERT_TRUE(from_tool.ok()) << from_tool.error();
        const std::string& read = from_registry->value();
        if (question.size() == 1) {
            EXPECT_EQ(first_guid(read), first_guid(from_tool.value().stdout_bytes));
        } else {
            EXPECT_EQ(parse_ac_index(read), parse_ac_index(from_tool.value().stdout_bytes));
            ASSERT_TRUE(parse_ac_index(read));
        }
    }
    EXPECT_EQ(parse_ac_index(powercfg_answer_from_registry(questions[1])->value()), std::optional<std::uint32_t>(100));

    // A plan deleted through powercfg is gone from the registry too.
    ASSERT_TRUE(run({"/delete", "a1841308-3541-4fab-bc81-f71556f20b4a"}).ok());
    EXPECT_EQ(registry_setting_indexes("a1841308-3541-4fab-bc81-f71556f20b4a", "SUB_PROCESSOR", "PROCTHROTTLEMIN"),
              std::nullopt);
}

// Defender's exclusions as the registry lists them, and as the PowerShell stand-in's
// Get-MpPreference gives them from the same place.
TEST_F(PowercfgStandIn, DefenderExclusionsReadFromTheRegistryAreGetMpPreferences) {
    const char* const paths = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
    const std::vector<std::string> seeded = {"C:\\Games\\THE FINALS", "C:\\Program Files (x86)\\EasyAntiCheat\\"};
    for (const std::string& path : seeded)
        ASSERT_TRUE(write_value(RegRoot::HKLM, paths, path, RegValue::Dword(0)).ok());
    const std::vector<std::string> read = current_exclusions();
    const Result<CommandOutput> listed = run_program(standin("powershell_standin.exe"),
                                                     powershell_args("(Get-MpPreference).ExclusionPath -join \"`n\""));
    for (const std::string& path : seeded)
        (void)write_value(RegRoot::HKLM, paths, path, RegValue::Missing());
    EXPECT_EQ(read, seeded);
    ASSERT_TRUE(listed.ok()) << listed.error();
    EXPECT_EQ(listed.value().stdout_bytes, seeded[0] + "\n" + seeded[1] + "\r\n");
}
