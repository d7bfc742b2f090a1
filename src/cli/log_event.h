#pragma once
// The one event that a command-line run which changes or checks settings leaves in Windows'
// Application log (README, "Exit codes"): its id and type follow from the exit code, its text is
// the run's total line with that code.
#include <string>
#include <vector>

#include "cli/report.h"
#include "entry/event_log.h"

// The event ids; resources/event_messages.mc holds a message for each.
enum RunEventId : unsigned {
    EVENT_DONE = 100,                 // exit code 0: done, or the PC matches the file
    EVENT_DONE_RESTART_NEEDED = 101,  // 3010
    EVENT_CHANGES_FAILED = 102,       // 1
    EVENT_REFUSED = 103,              // 2, 740 and 1618: nothing was changed
    EVENT_DIFFERS = 104,              // 10
};

// The run's event; `notes` are lines said after the total (a report that could not be written).
LogEvent run_log_event(const CliReport& report, int exit_code, const std::vector<std::string>& notes);
