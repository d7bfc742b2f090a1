#pragma once
// The one writer of a run's history: the frame and the engine job both add events through it, so
// that two threads never replace history.jsonl at once, and the frame takes from it the events
// written since it last looked, for the History tab.
#include <mutex>
#include <vector>

#include "history/history.h"

class HistoryWriter {
public:
    // Adds the events to the file (`append_history`) and keeps them for `take`.
    void write(const std::vector<HistoryEvent>& events);

    struct Written {
        std::vector<HistoryEvent> events;  // in the order they went to the file
        bool last_unwritten = false;       // the last write could not be saved
    };
    Written take();

private:
    std::mutex mutex_;
    std::vector<HistoryEvent> kept_;
    bool last_unwritten_ = false;
};
