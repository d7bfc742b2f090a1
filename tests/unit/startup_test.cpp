#include <gtest/gtest.h>

#include <fstream>

#include "entry/startup.h"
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
    EXPECT_EQ(leftover_path("C:/my.tools/zb.v2.exe"), fs::path("C:/my.tools/zb.v2.old.exe"));
}

class LeftoverFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zb-leftover-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        sim::reset();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        sim::reset();
    }
    fs::path dir_;
};

TEST_F(LeftoverFiles, NothingToDeleteEndsAfterOneCheck) {
    EXPECT_EQ(remove_leftover(dir_ / "ZintraBoost.old.exe", 20, std::chrono::milliseconds(0)), 0);
}

TEST_F(LeftoverFiles, DeletableLeftoverGoesOnTheFirstAttempt) {
    const fs::path leftover = dir_ / "ZintraBoost.old.exe";
    std::ofstream(leftover) << "MZ";
    EXPECT_EQ(remove_leftover(leftover, 20, std::chrono::milliseconds(0)), 1);
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(LeftoverFiles, UndeletableLeftoverIsLeftAfterAllAttempts) {
    // A folder that is not empty cannot be removed, whoever runs the test.
    const fs::path leftover = dir_ / "ZintraBoost.old.exe";
    fs::create_directories(leftover / "busy");
    EXPECT_EQ(remove_leftover(leftover, 20, std::chrono::milliseconds(0)), 20);
    EXPECT_TRUE(fs::exists(leftover));
}

TEST_F(LeftoverFiles, CleanupRemovesTheRunningExecutablesLeftover) {
    std::ofstream(dir_ / "ZintraBoost.exe") << "MZ new";
    std::ofstream(dir_ / "ZintraBoost.old.exe") << "MZ old";
    sim::set_executable_path(dir_ / "ZintraBoost.exe");
    cleanup_old_exe();
    EXPECT_FALSE(fs::exists(dir_ / "ZintraBoost.old.exe"));
    EXPECT_TRUE(fs::exists(dir_ / "ZintraBoost.exe"));
}

TEST_F(LeftoverFiles, CleanupWithoutAnExecutablePathDoesNothing) {
    std::ofstream(dir_ / "ZintraBoost.old.exe") << "MZ old";
    sim::set_executable_path(std::nullopt);
    cleanup_old_exe();
    EXPECT_TRUE(fs::exists(dir_ / "ZintraBoost.old.exe"));
}
