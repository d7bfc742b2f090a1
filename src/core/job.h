#pragma once
// Background jobs. Work that can take longer than a frame runs on a detached thread of its own with
// copies of its inputs. While it runs, the frame can read its progress at any time; at its end it
// leaves one result in a slot and asks the window to redraw, and the next frame collects it.
//
// A job of a kind that holds back an update's restart keeps `BusyFlag` set from its start until
// its work has ended, so the flag is computed from the running jobs, never set by hand. Once the
// updater has claimed the restart, such a job does not start at all.
//
// Work that throws (out of memory, a file system error) ends its job with a failed result made
// from the error's text, never the program: the exception stops at the job's thread, and the busy
// flag and the frame's guard are released as after any other end.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/guarded.h"
#include "core/redraw.h"
#include "core/result.h"
#include "platform/threads.h"

// Whether a running job makes the updater wait before it restarts the program: jobs that change
// Windows or the program's files hold the restart back, read-only ones ignore it.
enum class RestartRule { Ignores, Holds };

// A value holder shared by one job and the frame. put replaces, take empties.
template <class T>
class ResultSlot {
public:
    void put(T value) { value_.set(std::move(value)); }
    std::optional<T> take() { return value_.exchange(std::nullopt); }

private:
    Guarded<std::optional<T>> value_;
};

// Set while at least one job that holds back the restart is running. The updater claims the
// restart through it: the claim succeeds only while no such job runs, and from then on none can
// start. Count and claim live in one atomic word, so that a job starting at the moment of the claim
// either holds the flag first (and the updater waits for it) or is refused.
class BusyFlag {
public:
    bool is_set() const { return (state_.load() & ~RESTART_CLAIMED) > 0; }

    // Whether the updater is about to end the program: jobs that hold back the restart are refused.
    bool restart_claimed() const { return (state_.load() & RESTART_CLAIMED) != 0; }

    // Called by Job around the work of a restart-holding job; false once the restart is claimed.
    bool try_hold() {
        int now = state_.load();
        do {
            if (now & RESTART_CLAIMED)
                return false;
        } while (!state_.compare_exchange_weak(now, now + 1));
        return true;
    }
    void release() { state_.fetch_sub(1); }

    // The updater: true when no job holds the flag, and then for good.
    bool claim_restart() {
        int idle = 0;
        return state_.compare_exchange_strong(idle, RESTART_CLAIMED) || restart_claimed();
    }

private:
    static constexpr int RESTART_CLAIMED = 1 << 30;
    std::atomic<int> state_{0};  // RESTART_CLAIMED | number of holding jobs
};

// Set by "Check for updates"; the updater reads and clears it in one exchange.
struct CheckNowFlag {
    std::atomic<bool> value{false};
};

// What a running job has done so far: a fraction (0 to 1) or a step count, and one line of text.
struct JobProgress {
    double fraction = -1.0;  // below 0: not known
    int step = 0;            // with steps > 0: "step of steps"
    int steps = 0;
    std::string text;
};

// The progress record of one job, written by the job's thread and read by the frame. `P` is
// JobProgress or a record that extends it with what the job has finished so far.
template <class P>
using ProgressRecordOf = Guarded<P>;
using ProgressRecord = ProgressRecordOf<JobProgress>;

// Handed to a job's work: publishes its progress and asks the window to show it.
template <class P>
class JobReporterOf {
public:
    JobReporterOf(std::shared_ptr<ProgressRecordOf<P>> record, std::shared_ptr<RedrawSignal> redraw)
        : record_(std::move(record)), redraw_(std::move(redraw)) {}

    void report(P progress) {
        record_->set(std::move(progress));
        if (redraw_)
            redraw_->request();
    }
    void step(int step, int steps, std::string text) { report(JobProgress{-1.0, step, steps, std::move(text)}); }
    void fraction(double value, std::string text) { report(JobProgress{value, 0, 0, std::move(text)}); }

private:
    std::shared_ptr<ProgressRecordOf<P>> record_;
    std::shared_ptr<RedrawSignal> redraw_;
};
using JobReporter = JobReporterOf<JobProgress>;


// The start of the text a job's failed result carries when its work threw; the error's own text
// follows.
inline constexpr const char* JOB_THREW = "the work stopped on an error: ";
inline constexpr const char* JOB_THREW_UNKNOWN = "the work stopped on an unknown error";

// What a job's result is when its work threw, from the text above. A result type that has a failed
// form of its own passes it to the job (see Job); an Outcome fails with the text, any other type
// is its empty value.
template <class T>
using JobFailure = std::function<T(const std::string& text)>;
template <class T>
T failed_job_result(const std::string& text) {
    if constexpr (std::is_same_v<T, Outcome>)
        return Outcome{false, text};
    else
        return T{};
}

// Runs `work` and gives its result, or `failed`'s result for the text of what it threw.
template <class T, class Work, class Reporter>
T run_caught(Work& work, Reporter& reporter, const JobFailure<T>& failed) {
    try {
        return work(reporter);
    } catch (const std::exception& error) {
        return failed(std::string(JOB_THREW) + error.what());
    } catch (...) {
        return failed(JOB_THREW_UNKNOWN);
    }
}

// RestartClaimed: the job holds back an update's restart, and the updater has begun it.
enum class JobStart { Started, AlreadyRunning, NoThread, RestartClaimed };

// What every job of the application shares: the busy flag it may hold and the window it wakes.
struct JobContext {
    std::shared_ptr<BusyFlag> busy;
    std::shared_ptr<RedrawSignal> redraw;
};

// One kind of job with a result of type T and progress records of type P. Lives in its area's
// slice of the application state; at most one of each runs at a time.
template <class T, class P = JobProgress>
class Job {
public:
    // `failed` makes the result of a run whose work threw.
    Job(RestartRule rule, const JobContext& context, JobFailure<T> failed = failed_job_result<T>)
        : holds_(rule == RestartRule::Holds), busy_(context.busy), redraw_(context.redraw), failed_(std::move(failed)) {}

    // Whether its runs hold back an update's restart (unless a run says otherwise, see start).
    bool holds_restart() const { return holds_; }

    // In flight from its start until the frame has collected its result: a second start is refused
    // meanwhile, and the frame still has its result to take.
    bool in_flight() const { return guard_; }

    // True when this job would hold back an update's restart and the updater has claimed it: the
    // job cannot start, and its button says so.
    bool held_for_update() const { return holds_ && busy_->restart_claimed(); }

    // Starts `work(JobReporterOf<P>&)` (which returns a T) unless this job is already running. `work`
    // must hold copies of everything it reads: it never touches AppState.
    template <class Work>
    JobStart start(Work work) {
        return start(std::move(work), holds_);
    }

    // The same for a job that holds back the restart for some of its runs only: `holds` says
    // whether this run does.
    template <class Work>
    JobStart start(Work work, bool holds) {
        return start(std::move(work), holds, failed_);
    }

    // The same with this run's own failed result, for a result that names what the run was asked.
    template <class Work>
    JobStart start(Work work, bool holds, JobFailure<T> failed) {
        if (guard_)
            return JobStart::AlreadyRunning;
        progress_ = std::make_shared<ProgressRecordOf<P>>();
        if (holds && !busy_->try_hold())
            return JobStart::RestartClaimed;
        const bool started = start_detached(
            [slot = slot_, busy = busy_, redraw = redraw_, record = progress_, holds, work = std::move(work),
             failed = std::move(failed)]() mutable {
                JobReporterOf<P> reporter(record, redraw);
                slot->put(run_caught<T>(work, reporter, failed));
                if (holds)
                    busy->release();
                if (redraw)
                    redraw->request();
            });
        if (!started) {
            if (holds)
                busy_->release();
            return JobStart::NoThread;
        }
        guard_ = true;
        return JobStart::Started;
    }

    // What the running job last reported; an empty record when none runs.
    P progress() const { return guard_ ? progress_->get() : P{}; }

    // The finished job's result, once; clears the guard. Nothing while it still runs.
    std::optional<T> collect() {
        std::optional<T> result = slot_->take();
        if (result)
            guard_ = false;
        return result;
    }

private:
    bool holds_;
    std::shared_ptr<BusyFlag> busy_;
    std::shared_ptr<RedrawSignal> redraw_;
    std::shared_ptr<ResultSlot<T>> slot_ = std::make_shared<ResultSlot<T>>();
    std::shared_ptr<ProgressRecordOf<P>> progress_ = std::make_shared<ProgressRecordOf<P>>();
    JobFailure<T> failed_;
    bool guard_ = false;
};
