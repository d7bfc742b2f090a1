#pragma once
// Driving the app core without a window (the command line): the jobs wake a waiting thread instead
// of a window, and their results are taken as a frame would take them.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/app_state.h"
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

// Whether a command of the engine runs or waits, or the first scan is not yet handed over.
bool engine_busy(const AppState& app);
// Takes the jobs' results until the engine's queue is empty and the last result is taken.
void settle_engine(AppState& app, JobWaker& waker);
// Takes the jobs' results until the cleaning run, if one runs, has ended and been handed over as
// the frame hands it over (its report, its line in the history).
void settle_cleaning(AppState& app, JobWaker& waker);
// Takes the jobs' results until the PC facts' probe, if one runs, has reported.
void settle_pc_facts(AppState& app, JobWaker& waker);
