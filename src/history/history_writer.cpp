/*
 * Serialises appends from several threads and collects their events until take.
 */
#include "history/history_writer.h"

void HistoryWriter::write(const std::vector<HistoryEvent>& events) {
    if (events.empty())
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    last_unwritten_ = !append_history(events).ok();
    kept_.insert(kept_.end(), events.begin(), events.end());
}

HistoryWriter::Written HistoryWriter::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    Written written{std::move(kept_), last_unwritten_};
    // A moved-from vector has unspecified contents; clearing it prevents handing out events twice.
    kept_.clear();
    return written;
}
