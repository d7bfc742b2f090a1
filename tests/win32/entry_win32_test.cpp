/*
 * Tests three things a start of the program relies on: the mutex that admits one instance, the
 * path of the running executable, and the removal of the old executable beside it. In the mutex
 * tests the first InstanceResult stays alive in a local, because its lock is what keeps the name
 * taken.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <fstream>

#include "entry/single_instance.h"
#include "entry/program_start.h"
#include "platform/process_info.h"

namespace {

// The process id keeps runs that overlap apart and the test name keeps the tests of one run apart,
// so no test meets another's mutex.
std::string unique_mutex_name() {
    return "Local\\ZintraBoostTest-" + std::to_string(::GetCurrentProcessId()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

}  // namespace

TEST(InstanceMutex, FirstTakesItAndSecondRetriesThenHandsOver) {
    const std::string name = unique_mutex_name();
    InstanceResult first = take_instance_mutex(name, 0);
    ASSERT_TRUE(first.first);

    const auto start = std::chrono::steady_clock::now();
    InstanceResult second = take_instance_mutex(name, 2);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(second.first);
    EXPECT_FALSE(second.lock);
    EXPECT_GE(waited, std::chrono::milliseconds(2 * 250 - 20));  // two pauses of 250 ms

    first.lock.reset();  // the first instance exits
    InstanceResult next = take_instance_mutex(name, 0);
    EXPECT_TRUE(next.first);
}

TEST(InstanceMutex, NoRetriesMeansOneAttempt) {
    const std::string name = unique_mutex_name();
    InstanceResult first = take_instance_mutex(name, 0);
    ASSERT_TRUE(first.first);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(take_instance_mutex(name, 0).first);
    // The limit lies below one 250 ms pause, so an attempt that paused even once would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST(ProcessInfo, ExecutablePathNamesThisProgram) {
    std::optional<std::filesystem::path> exe = executable_path();
    ASSERT_TRUE(exe.has_value());
    EXPECT_EQ(exe->filename(), std::filesystem::path("win32_tests.exe"));
    EXPECT_TRUE(std::filesystem::exists(*exe));
}

TEST(Leftover, CleanupDeletesTheOldExeBesideThisProgram) {
    const std::filesystem::path leftover = leftover_path(*executable_path());
    ASSERT_EQ(leftover.filename(), std::filesystem::path("win32_tests.old.exe"));
    // The temporary stream closes the file at the end of this statement, so no handle of the
    // test's own stands in the way of the deletion.
    std::ofstream(leftover) << "MZ";
    ASSERT_TRUE(std::filesystem::exists(leftover));
    cleanup_old_exe();
    EXPECT_FALSE(std::filesystem::exists(leftover));
}
