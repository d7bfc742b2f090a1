#pragma once
// Driving the app core without a window (the command line): the jobs wake a waiting thread instead
// of a window, and their results are taken as a frame would take them.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "app/app_state.h"
#include "app/hand_over.h"
#include "core/redraw.h"

// A redraw signal whose requests wake `wait_for_news` instead of a window.
class JobWaker {
public:
    JobWaker();
    std::shared_ptr<RedrawSignal> signal() const { return signal_; }
    // Returns when a job reported since the last call, or after `seconds` at most.
    void wait_for_news(double seconds);

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool news = false;
    };
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<RedrawSignal> signal_;
};

// Whether a command of the change queue runs or waits, or the first scan is not yet handed over.
bool engine_busy(const AppState& app);
// Takes the finished jobs' results with the frame's own hand-over (`collect_job_results`) until
// `done` holds, and gives everything that finished meanwhile: the command line's one wait, for the
// change queue (`!engine_busy`), a cleaning run or the PC facts' probe alike.
FinishedJobs settle(AppState& app, JobWaker& waker, const std::function<bool()>& done);
