#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "entry/single_instance.h"
#include "entry/program_start.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

// The process id keeps runs that overlap apart and the test name keeps the tests of one run apart,
// so no test meets another's mutex.
std::string unique_mutex_name() {
    return "Local\\ZintraBoostTest-" + std::to_string(::GetCurrentProcessId()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Another instance, on a thread of its own (a mutex is owned by a thread): it takes the mutex and
// holds it until told to let go, or to end without letting go.
class OtherInstance {
public:
    explicit OtherInstance(const std::string& name) : thread_([this, name] { hold(name); }) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return took_.has_value(); });
    }
    ~OtherInstance() {
        tell(false);
        thread_.join();
    }
    bool took() const { return *took_; }
    // Lets go (true: ends its thread still owning the mutex, which abandons it).
    void tell(bool abandon) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!told_)
            told_ = abandon ? 2 : 1;
        changed_.notify_all();
    }

private:
    void hold(const std::string& name) {
        InstanceResult held = take_instance_mutex(name, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        took_ = held.first;
        changed_.notify_all();
        changed_.wait(lock, [this] { return told_ != 0; });
        if (told_ == 2)
            kept_ = std::move(held.lock);  // closed later, on another thread: this one ends as owner
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<bool> took_;
    int told_ = 0;
    std::unique_ptr<InstanceLock> kept_;
    std::thread thread_;
};

}  // namespace

// A wait on the mutex hands it over once the owner lets go or ends, and gives up at the deadline.
TEST(InstanceMutex, AWaitTakesItWhenTheOwnerLetsGoOrGivesUpAtTheDeadline) {
    struct Case {
        const char* what;
        int tell;  // 0: keeps holding it, 1: lets go, 2: ends without letting go
        std::chrono::milliseconds timeout;
        bool first;
    };
    const Case cases[] = {
        {"lets go during the wait", 1, std::chrono::milliseconds(30000), true},
        {"ends owning it", 2, std::chrono::milliseconds(30000), true},
        {"holds it past the deadline", 0, std::chrono::milliseconds(100), false},
    };
    for (const Case& c : cases) {
        const std::string name = unique_mutex_name() + "-" + std::to_string(c.tell);
        OtherInstance other(name);
        ASSERT_TRUE(other.took()) << c.what;
        // Kept open by the test, so that the mutex stays the same one whenever the owner lets go.
        const UniqueHandle kept(::OpenMutexW(SYNCHRONIZE, FALSE, to_wide(name).c_str()));
        ASSERT_TRUE(kept) << c.what;
        if (c.tell)
            other.tell(c.tell == 2);
        InstanceResult waited = wait_for_instance_mutex(name, c.timeout);
        EXPECT_EQ(waited.first, c.first) << c.what;
        EXPECT_EQ(static_cast<bool>(waited.lock), c.first) << c.what;
    }
    // A free mutex is taken without waiting.
    EXPECT_TRUE(wait_for_instance_mutex(unique_mutex_name() + "-free", std::chrono::milliseconds(0)).first);
}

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
