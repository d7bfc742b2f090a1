/*
 * Sets the footer's message, mirrors it to the debug output and clears it when its time is up.
 */
#include "app/status.h"

#include "platform/clock.h"
#include "platform/debug_output.h"

void set_status(AppState& app, std::string text, bool ok) {
    // Has to come before the next line, which moves `text` away.
    write_debug_output(std::string(ok ? STATUS_TRACE_PREFIX : STATUS_FAILED_TRACE_PREFIX) + text);
    app.status = StatusLine{std::move(text), ok, monotonic_seconds()};
}

void set_status(AppState& app, const Outcome& outcome) {
    set_status(app, outcome.text, outcome.ok);
}

void report_not_started(AppState& app, JobStart started, const std::string& prefix) {
    if (started == JobStart::NoThread)
        set_status(app, prefix + NO_BACKGROUND_JOB, false);
    else if (started == JobStart::RestartClaimed)
        set_status(app, prefix + NOT_STARTED_FOR_UPDATE, false);
}

void expire_status(AppState& app, double now) {
    if (!app.status)
        return;
    // At an age of 4.5 seconds the next frame is requested in 1.5, so the message ends without
    // other activity.
    const double age = now - app.status->shown_at;
    if (age >= STATUS_SECONDS)
        app.status.reset();
    else if (app.jobs.redraw)
        app.jobs.redraw->request_after(STATUS_SECONDS - age);
}
