#include "cli/log_event.h"

#include "cli/exit_codes.h"

namespace {

struct EventKind {
    RunEventId id;
    EventType type;
};

// Refused runs changed nothing and can simply be run again once fixed: a warning. A failed change
// may have left the PC half set: an error.
EventKind kind_of(int exit_code) {
    switch (exit_code) {
    case EXIT_DONE:
        return {EVENT_DONE, EventType::Information};
    case EXIT_RESTART_NEEDED:
        return {EVENT_DONE_RESTART_NEEDED, EventType::Information};
    case EXIT_DIFFERS:
        return {EVENT_DIFFERS, EventType::Warning};
    case EXIT_BAD_INPUT:
    case EXIT_NOT_ELEVATED:
    case EXIT_ALREADY_RUNNING:
        return {EVENT_REFUSED, EventType::Warning};
    default:
        return {EVENT_CHANGES_FAILED, EventType::Error};
    }
}

}  // namespace

LogEvent run_log_event(const CliReport& report, int exit_code, const std::vector<std::string>& notes) {
    const EventKind kind = kind_of(exit_code);
    std::string text = run_line(report, exit_code);
    if (report.file)
        text += "\nSettings file: " + *report.file;
    for (const std::string& note : notes)
        text += "\n" + note;
    return LogEvent{kind.id, kind.type, text};
}
