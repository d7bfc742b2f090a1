/*
 * Exercises the start-up steps around an update: spotting the --after-update argument, choosing
 * the retry budget, and deleting the old executable that lies beside the running one. The argument
 * and path tests call plain functions. The file tests share a fixture that resets the simulated
 * PC, names a running executable and creates it, so each test only adds the leftover it needs.
 */
#include <gtest/gtest.h>


#include "entry/program_start.h"
#include "sim/sim_pc.h"

namespace fs = std::filesystem;

TEST(StartupArgs, AfterUpdateOnlyAsExactWholeArgument) {
    struct Case {
        std::vector<std::string> args;
        bool expected;
    };
    const Case cases[] = {
        {{"ZintraBoost.exe"}, false},
        {{"ZintraBoost.exe", "--after-update"}, true},
        {{"ZintraBoost.exe", "--verbose", "--after-update", "x"}, true},
        {{"--after-update"}, true},  // the program path takes part in the scan
        {{"ZintraBoost.exe", "--after-update=1"}, false},
        {{"ZintraBoost.exe", "--After-Update"}, false},
        {{"ZintraBoost.exe", " --after-update"}, false},
        {{"ZintraBoost.exe", "-after-update"}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(has_after_update(c.args), c.expected) << ::testing::PrintToString(c.args);
}

TEST(StartupArgs, RetryBudgetIsFortyOnlyAfterAnUpdate) {
    EXPECT_EQ(mutex_retry_budget(true), 40);
    EXPECT_EQ(mutex_retry_budget(false), 0);
}

TEST(Leftover, PathReplacesTheExtensionWithOldExe) {
    EXPECT_EQ(leftover_path("C:/Games/ZintraBoost.exe"), fs::path("C:/Games/ZintraBoost.old.exe"));
    EXPECT_EQ(leftover_path("C:/Games/ZintraBoost"), fs::path("C:/Games/ZintraBoost.old.exe"));
    // The last extension alone is replaced, so zb.v2.exe becomes zb.v2.old.exe, and the dot in the
    // folder name my.tools is left as it is.
    EXPECT_EQ(leftover_path("C:/my.tools/zb.v2.exe"), fs::path("C:/my.tools/zb.v2.old.exe"));
}

class LeftoverFiles : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_executable_path(fs::path("C:/Zintra/ZintraBoost.exe"));
        sim::add_file("C:\\Zintra\\ZintraBoost.exe", "MZ new");
    }
    void TearDown() override { sim::reset(); }
    // One file in two spellings: the path goes to the code under test, the text with backslashes
    // to the simulated PC. Change both together.
    const fs::path leftover_ = "C:/Zintra/ZintraBoost.old.exe";
    const std::string leftover_text_ = "C:\\Zintra\\ZintraBoost.old.exe";
};

TEST_F(LeftoverFiles, NothingToDeleteEndsAfterOneCheck) {
    // The result counts delete attempts, so a missing file gives 0 although 20 are allowed.
    EXPECT_EQ(remove_leftover(leftover_, 20, std::chrono::milliseconds(0)), 0);
}

TEST_F(LeftoverFiles, DeletableLeftoverGoesOnTheFirstAttempt) {
    sim::add_file(leftover_text_, "MZ");
    EXPECT_EQ(remove_leftover(leftover_, 20, std::chrono::milliseconds(0)), 1);
    EXPECT_FALSE(sim::file_content(leftover_text_).has_value());
}

TEST_F(LeftoverFiles, UndeletableLeftoverIsLeftAfterAllAttempts) {
    sim::add_file(leftover_text_, "MZ");
    sim::make_read_only(leftover_text_);
    EXPECT_EQ(remove_leftover(leftover_, 20, std::chrono::milliseconds(0)), 20);
    EXPECT_TRUE(sim::file_content(leftover_text_).has_value());
}

TEST_F(LeftoverFiles, CleanupRemovesTheRunningExecutablesLeftover) {
    sim::add_file(leftover_text_, "MZ old");
    cleanup_old_exe();
    EXPECT_FALSE(sim::file_content(leftover_text_).has_value());
    EXPECT_EQ(sim::file_content("C:\\Zintra\\ZintraBoost.exe"), std::optional<std::string>("MZ new"));
}

TEST_F(LeftoverFiles, CleanupWithoutAnExecutablePathDoesNothing) {
    sim::add_file(leftover_text_, "MZ old");
    // The leftover's path is derived from the executable's, so without the latter there is nothing
    // to delete.
    sim::set_executable_path(std::nullopt);
    cleanup_old_exe();
    EXPECT_TRUE(sim::file_content(leftover_text_).has_value());
}
