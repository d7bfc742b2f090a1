#include "app/headless.h"

#include <chrono>

#include "app/carry_out.h"

JobWaker::JobWaker() : shared_(std::make_shared<Shared>()) {
    std::shared_ptr<Shared> shared = shared_;
    signal_ = std::make_shared<RedrawSignal>([shared] {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->news = true;
        shared->changed.notify_all();
    });
}

void JobWaker::wait_for_news(double seconds) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return shared_->news; });
    shared_->news = false;
}

bool engine_busy(const AppState& app) {
    return app.changes.commands.in_flight() || !app.changes.queued.empty() || first_scan_pending(app.changes);
}

namespace {

// Takes the jobs' results as a frame would until `busy` says that what it waits for has ended.
template <typename Busy>
void settle_while(AppState& app, JobWaker& waker, Busy busy) {
    for (;;) {
        begin_frame(app);
        if (!busy())
            return;
        // A result left between the check and the wait still wakes it; the pause only bounds a lost one.
        waker.wait_for_news(0.25);
    }
}

}  // namespace

void settle_engine(AppState& app, JobWaker& waker) {
    settle_while(app, waker, [&] { return engine_busy(app); });
}

void settle_cleaning(AppState& app, JobWaker& waker) {
    settle_while(app, waker, [&] { return app.cleaner.run.in_flight(); });
}

void settle_pc_facts(AppState& app, JobWaker& waker) {
    settle_while(app, waker, [&] { return app.pc_facts.probe.in_flight(); });
}
