/*
 * Lets a thread without a window drive the app core: settle takes the finished jobs' results,
 * tests the caller's condition and otherwise sleeps in the JobWaker until a redraw request raises
 * the shared flag.
 */
#include "app/headless.h"

#include <chrono>


JobWaker::JobWaker() : shared_(std::make_shared<Shared>()) {
    std::shared_ptr<Shared> shared = shared_;
    // Captures the shared state, not `this`, so a job still holding the signal can use it after
    // the waker is gone.
    signal_ = std::make_shared<RedrawSignal>([shared] {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->news = true;
        shared->changed.notify_all();
    });
}

void JobWaker::wait_for_news(double seconds) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return shared_->news; });
    // Lowered under the lock; several requests before a wait count as one.
    shared_->news = false;
}

bool engine_busy(const AppState& app) {
    return app.changes.commands.in_flight() || !app.changes.queued.empty() || first_scan_pending(app.changes);
}

FinishedJobs settle(AppState& app, JobWaker& waker, const std::function<bool()>& done) {
    FinishedJobs all;
    for (;;) {
        // Collected before the test, so `all` includes the results that made `done` hold.
        FinishedJobs now = collect_job_results(app);
        for (EngineResult& command : now.commands)
            all.commands.push_back(std::move(command));
        all.cleaning = all.cleaning || now.cleaning;
        if (done())
            return all;
        // A result left between the check and the wait still wakes it; the pause only bounds a lost one.
        waker.wait_for_news(0.25);
    }
}
