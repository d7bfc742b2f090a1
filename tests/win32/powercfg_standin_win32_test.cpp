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
#include "powercfg/powercfg_model.h"

namespace {

const char* const HIGH_PERFORMANCE = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";
const char* const BOOST_MODE = "54533251-82be-4824-96c1-47b60b740d00 be337238-0d82-4146-a960-4f3749d470c7";

std::string standin() {
    return (executable_path()->parent_path() / "powercfg_standin.exe").string();
}

// The stand-in keeps its state in the file named by ZB_POWERCFG_STATE, which its runs inherit.
class PowercfgStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        state_path_ = executable_path()->parent_path().string() + "\\powercfg-standin-test.state";
        ::SetEnvironmentVariableW(L"ZB_POWERCFG_STATE", to_wide(state_path_).c_str());
    }
    void TearDown() override {
        ::SetEnvironmentVariableW(L"ZB_POWERCFG_STATE", nullptr);
        ::DeleteFileA(state_path_.c_str());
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
