#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <new>
#include <system_error>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/sim_pc.h"
#include "core/job.h"
#include "core/redraw.h"
#include "core/run_together.h"
#include "clean/cleaner_slice.h"
#include "sysfacts/pc_facts_slice.h"
#include "changes/queue.h"

// There is room for one result and no queue: after put(1) and put(2) a take gives 2, and the next
// take gives nothing.
TEST(ResultSlot, PutReplacesAndTakeEmpties) {
    ResultSlot<int> slot;
    EXPECT_FALSE(slot.take().has_value());
    slot.put(1);
    slot.put(2);  // an untaken older result is dropped
    EXPECT_EQ(slot.take(), std::optional<int>(2));
    EXPECT_FALSE(slot.take().has_value());
}

TEST(Guarded, ExchangeHandsBackTheOldValue) {
    Guarded<std::string> value(std::string("first"));
    EXPECT_EQ(value.exchange("second"), "first");
    EXPECT_EQ(value.get(), "second");
    value.set("third");
    EXPECT_EQ(value.exchange(""), "third");
}

// Each task waits until every task has started: run one after the other, they would never end
// (the wait gives up after 10 seconds, and the test then fails).
TEST(RunTogether, EveryTaskRunsAtTheSameTimeAndAllHaveEndedOnReturn) {
    constexpr int TASKS = 4;
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    std::atomic<int> met_the_others{0};
    std::atomic<int> ended{0};
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < TASKS; i++)
        tasks.push_back([&] {
            // All tasks count under this lock. Waiting gives it up, which lets the next task in;
            // the last one finds the count at 4 and does not wait.
            std::unique_lock<std::mutex> lock(mutex);
            started++;
            changed.notify_all();
            if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return started == TASKS; }))
                met_the_others++;
            // Counted after a timeout too, so the two totals tell failures apart: tasks run one by
            // one would all end, but not all would have met the others.
            ended++;
        });
    run_together(tasks);
    // Read with no further waiting, so a run_together that returned before its tasks ended would
    // show up here.
    EXPECT_EQ(ended.load(), TASKS);
    EXPECT_EQ(met_the_others.load(), TASKS);
    run_together({});  // nothing to do returns at once
}

// With a limit, no more than that many tasks run at the same time, every task still runs once, and
// a limit of one keeps the work on the caller's thread.
TEST(RunTogether, ALimitCapsTheTasksRunningAtOnce) {
    for (size_t at_once : {1u, 2u, 3u}) {
        constexpr int TASKS = 7;
        std::atomic<int> running{0}, most{0}, ran{0};
        std::atomic<bool> other_thread{false};
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::function<void()>> tasks;
        for (int i = 0; i < TASKS; i++)
            tasks.push_back([&] {
                const int now = ++running;
                // Raises the maximum to now without losing a higher value from another task. A
                // failed exchange reloads seen: with now = 3 and most = 2, if another task stores
                // 3 first, seen becomes 3 and the loop ends.
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                if (std::this_thread::get_id() != caller)
                    other_thread = true;
                // Keeps each task running long enough to overlap with others; without it a broken
                // limit could go unnoticed.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                --running;
                ran++;
            });
        run_together(tasks, at_once);
        EXPECT_EQ(ran.load(), TASKS) << at_once;
        // At most and not equal, because the scheduler need not bring the full number of tasks
        // together at one moment.
        EXPECT_LE(most.load(), static_cast<int>(at_once)) << at_once;
        // With a limit of one no task may leave the caller's thread; with two or three at least
        // one has to run elsewhere.
        EXPECT_EQ(other_thread.load(), at_once > 1) << at_once;
    }
}

TEST(RedrawSignal, EarliestRequestWinsAndIsTakenWhenDue) {
    sim::reset();
    sim::set_clock(100.0);
    int wakes = 0;
    RedrawSignal redraw([&] { wakes++; });
    EXPECT_FALSE(redraw.deadline().has_value());

    redraw.request_after(6.0);
    redraw.request_after(1.0);
    redraw.request_after(3.0);  // later than the pending one: no new wake
    EXPECT_EQ(redraw.deadline(), std::optional<double>(101.0));
    // The requests fall at 106, 101 and 103. The first sets a deadline and the second brings it
    // forward, which makes two wakes; the third changes nothing.
    EXPECT_EQ(wakes, 2);

    // A take that comes too early leaves the request pending, and the next one at exactly 101
    // succeeds.
    EXPECT_FALSE(redraw.take_due(100.5));
    EXPECT_TRUE(redraw.take_due(101.0));
    EXPECT_FALSE(redraw.take_due(200.0));  // taken once

    // A plain request is due at once: the clock still stands at 100, and taking at 100 succeeds.
    redraw.request();
    EXPECT_TRUE(redraw.take_due(100.0));
    sim::reset();
}

namespace {

// Lets a job's work wait until the test releases it.
class Latch {
public:
    // The latch stays open once released, so it does not matter whether release() or wait() comes
    // first. Each point to wait for needs a latch of its own.
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition covers both a release that came before the wait and a wake-up without a
        // release.
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Polls as the frames do, for at least 5 seconds, and gives an empty optional if no result came.
// Collecting removes the result, so the caller has to keep what is returned.
template <class T>
std::optional<T> wait_for_result(Job<T>& job) {
    for (int i = 0; i < 5000; i++) {
        if (std::optional<T> result = job.collect())
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// Each call makes a new flag and signal; jobs affect one another only when they are given the same
// context. The counter is atomic because jobs wake from their own threads, and it has to outlive
// the context that points to it.
JobContext make_context(std::atomic<int>* wakes = nullptr) {
    return JobContext{std::make_shared<BusyFlag>(), std::make_shared<RedrawSignal>([wakes] {
                          if (wakes)
                              (*wakes)++;
                      })};
}

}  // namespace

TEST(Jobs, CannotStartTwiceAndItsProgressIsReadableWhileItRuns) {
    std::atomic<int> wakes{0};
    const JobContext context = make_context(&wakes);
    Job<Outcome> job(RestartRule::Ignores, context);
    EXPECT_FALSE(job.in_flight());
    Latch reported, finish;
    ASSERT_EQ(job.start([&](JobReporter& reporter) {
        reporter.step(3, 8, "Measuring the Windows temp folder");
        reported.release();
        finish.wait();
        return Outcome{true, "measured"};
    }), JobStart::Started);
    // From here on the step has been reported and the job is held at its second latch, so the
    // progress can be read without a race.
    reported.wait();
    EXPECT_TRUE(job.in_flight());
    const JobProgress progress = job.progress();
    EXPECT_EQ(progress.step, 3);
    EXPECT_EQ(progress.steps, 8);
    EXPECT_EQ(progress.text, "Measuring the Windows temp folder");
    EXPECT_GE(wakes.load(), 1) << "a progress report asks for a redraw";

    // A refused start has to drop its function. This is checked after the first job has ended, so
    // a function that was queued instead would have had time to run.
    bool second_ran = false;
    EXPECT_EQ(job.start([&](JobReporter&) {
        second_ran = true;
        return Outcome{};
    }), JobStart::AlreadyRunning);
    EXPECT_FALSE(job.collect().has_value()) << "nothing to collect while it runs";

    finish.release();
    const std::optional<Outcome> result = wait_for_result(job);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->text, "measured");
    EXPECT_FALSE(job.in_flight()) << "collecting clears the guard";
    EXPECT_FALSE(job.collect().has_value()) << "a result is collected once";
    EXPECT_FALSE(second_ran);
    // Collecting also clears the progress text, so the last step is not shown for a job that has
    // ended.
    EXPECT_EQ(job.progress().text, "");

    // The guard is clear again: a new run starts.
    ASSERT_EQ(job.start([](JobReporter&) { return Outcome{true, "again"}; }), JobStart::Started);
    EXPECT_EQ(wait_for_result(job)->text, "again");
}

TEST(Jobs, BusyFlagIsSetExactlyWhileARestartHoldingJobRuns) {
    for (const RestartRule rule : {RestartRule::Ignores, RestartRule::Holds}) {
        const bool holds = rule == RestartRule::Holds;
        const JobContext context = make_context();
        Job<int> job(rule, context);
        EXPECT_EQ(job.holds_restart(), holds);
        EXPECT_FALSE(context.busy->is_set());
        Latch finish;
        ASSERT_EQ(job.start([&](JobReporter&) {
            finish.wait();
            return 1;
        }), JobStart::Started);
        EXPECT_EQ(context.busy->is_set(), holds);
        finish.release();
        ASSERT_TRUE(wait_for_result(job).has_value());
        EXPECT_FALSE(context.busy->is_set());
    }

    // Each area's jobs: those that change Windows or the program's files hold the restart back.
    const JobContext context = make_context();
    const PcFactsSlice pc_facts(context);
    const CleanerSlice cleaner(context);
    const ChangeQueue changes(context);
    const struct {
        const char* job;
        bool holds, expected;
    } jobs[] = {
        {"probe", pc_facts.probe.holds_restart(), false},
        {"measure", cleaner.measure.holds_restart(), false},
        {"cleaning run", cleaner.run.holds_restart(), true},
        {"engine commands", changes.commands.holds_restart(), true},
    };
    for (const auto& j : jobs)
        EXPECT_EQ(j.holds, j.expected) << j.job;

    // Two holding jobs: the flag stays set until the last one ends.
    Job<int> clean(RestartRule::Holds, context), restore(RestartRule::Holds, context);
    Latch clean_done, restore_done;
    ASSERT_EQ(clean.start([&](JobReporter&) { clean_done.wait(); return 1; }), JobStart::Started);
    ASSERT_EQ(restore.start([&](JobReporter&) { restore_done.wait(); return 2; }), JobStart::Started);
    restore_done.release();
    ASSERT_TRUE(wait_for_result(restore).has_value());
    EXPECT_TRUE(context.busy->is_set());
    clean_done.release();
    ASSERT_TRUE(wait_for_result(clean).has_value());
    EXPECT_FALSE(context.busy->is_set());
}

TEST(Jobs, OnceTheRestartIsClaimedNoRestartHoldingJobStarts) {
    const JobContext context = make_context();
    Job<int> clean(RestartRule::Holds, context), measure(RestartRule::Ignores, context);
    Latch finish;
    ASSERT_EQ(clean.start([&](JobReporter&) { finish.wait(); return 1; }), JobStart::Started);
    EXPECT_FALSE(context.busy->claim_restart());  // a running job holds it back
    // A refused claim leaves no mark, so jobs may still start and the claim has to be tried again
    // later.
    EXPECT_FALSE(context.busy->restart_claimed());
    finish.release();
    ASSERT_TRUE(wait_for_result(clean).has_value());

    ASSERT_TRUE(context.busy->claim_restart());
    EXPECT_TRUE(context.busy->claim_restart());  // and stays claimed
    // is_set() speaks of running jobs that hold the restart, not of the claim, so it is false
    // although the restart is claimed.
    EXPECT_FALSE(context.busy->is_set());
    {
        Job<int> job(RestartRule::Holds, context);
        EXPECT_TRUE(job.held_for_update());
        bool ran = false;
        EXPECT_EQ(job.start([&](JobReporter&) { ran = true; return 1; }), JobStart::RestartClaimed);
        EXPECT_FALSE(job.in_flight());
        EXPECT_FALSE(ran);
    }
    // The refused start must not leave a hold behind, since no job would ever end to release it.
    EXPECT_FALSE(context.busy->is_set());
    // Read-only work does not delay a restart, so it still starts.
    EXPECT_FALSE(measure.held_for_update());
    ASSERT_EQ(measure.start([](JobReporter&) { return 2; }), JobStart::Started);
    EXPECT_EQ(wait_for_result(measure), std::optional<int>(2));
}

// Jobs starting on other threads at the very moment of the claim: each one either started before
// the claim, which then fails while it runs, or is refused. None runs after a successful claim.
TEST(Jobs, TheClaimAndAJobStartNeverBothWin) {
    for (int round = 0; round < 200; round++) {
        BusyFlag busy;
        std::atomic<bool> claimed{false};
        std::atomic<int> ran_after_claim{0};
        std::vector<std::thread> starters;
        for (int t = 0; t < 3; t++)
            starters.emplace_back([&] {
                for (int i = 0; i < 200; i++) {
                    // After the claim this keeps failing, and the thread runs through its
                    // remaining rounds without holding anything.
                    if (!busy.try_hold())
                        continue;
                    // The claim is recorded only after it succeeded, so seeing it while holding
                    // means that the hold and the claim were both granted.
                    if (claimed.load())
                        ran_after_claim++;
                    busy.release();
                }
            });
        // A claim fails while any thread holds the flag. The loop ends at the latest when the
        // starters have finished their 200 rounds and released their holds.
        while (!busy.claim_restart())
            std::this_thread::yield();
        claimed = true;
        for (std::thread& t : starters)
            t.join();
        EXPECT_EQ(ran_after_claim.load(), 0) << "round " << round;
        EXPECT_FALSE(busy.is_set());
        EXPECT_FALSE(busy.try_hold());
    }
}

TEST(Jobs, ResultArrivesInTheNextFrameAndAsksForARedraw) {
    sim::reset();
    std::atomic<int> wakes{0};
    const JobContext context = make_context(&wakes);
    Job<Outcome> job(RestartRule::Holds, context);
    // This job reports no steps, so a wake counted below comes from its end and not from a
    // progress report.
    ASSERT_EQ(job.start([](JobReporter&) { return Outcome{true, "done"}; }), JobStart::Started);
    const std::optional<Outcome> outcome = wait_for_result(job);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->text, "done");
    // The redraw follows the put; wait for it the same way.
    for (int i = 0; i < 2000 && wakes.load() == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(wakes.load(), 1);
}

// Work that throws ends its job, not the program: the result is a failure with the error's text,
// the busy flag and the guard are released, and the job starts again. A result type with a
// failed form of its own gets that form; a run can name its own.
TEST(Jobs, WorkThatThrowsEndsAsAFailedResultAndReleasesTheJob) {
    const struct {
        const char* name;
        std::function<Outcome()> work;
        const char* text;
    } cases[] = {
        {"out of memory", []() -> Outcome { throw std::bad_alloc(); }, "the work stopped on an error: std::bad_alloc"},
        {"file system",
         []() -> Outcome {
             throw std::filesystem::filesystem_error("cannot open", std::make_error_code(std::errc::permission_denied));
         },
         nullptr},
        {"not an exception", []() -> Outcome { throw 42; }, "the work stopped on an unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JobContext context = make_context();
        Job<Outcome> job(RestartRule::Holds, context);
        ASSERT_EQ(job.start([&](JobReporter&) { return c.work(); }), JobStart::Started);
        const std::optional<Outcome> result = wait_for_result(job);
        ASSERT_TRUE(result.has_value()) << "the job ended with a result";
        EXPECT_FALSE(result->ok);
        if (c.text) {
            EXPECT_EQ(result->text, c.text);
        } else {
            EXPECT_EQ(result->text.rfind("the work stopped on an error: ", 0), 0u) << result->text;
            EXPECT_NE(result->text.find("cannot open"), std::string::npos) << result->text;
        }
        EXPECT_FALSE(context.busy->is_set()) << "the busy flag is released";
        EXPECT_FALSE(job.in_flight()) << "the guard is released";
        EXPECT_TRUE(context.busy->claim_restart()) << "an update may restart now";
    }

    const JobContext context = make_context();
    Job<std::vector<std::string>> lines(RestartRule::Ignores, context,
                                        [](const std::string& text) { return std::vector<std::string>{"job: " + text}; });
    ASSERT_EQ(lines.start([](JobReporter&) -> std::vector<std::string> { throw std::bad_alloc(); }), JobStart::Started);
    EXPECT_EQ(wait_for_result(lines), (std::vector<std::string>{"job: the work stopped on an error: std::bad_alloc"}));
    ASSERT_EQ(lines.start([](JobReporter&) -> std::vector<std::string> { throw std::bad_alloc(); }, false,
                          [](const std::string&) { return std::vector<std::string>{"this run's own"}; }),
              JobStart::Started);
    EXPECT_EQ(wait_for_result(lines), (std::vector<std::string>{"this run's own"}));
    ASSERT_EQ(lines.start([](JobReporter&) { return std::vector<std::string>{"fine"}; }), JobStart::Started);
    EXPECT_EQ(wait_for_result(lines), (std::vector<std::string>{"fine"})) << "the job starts again";
}
