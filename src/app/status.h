#pragma once
// The footer's status line, as every action of the app core reports to it.
#include <string>

#include "app/app_state.h"

// Replaces the footer's message; it shows for 6 seconds from now. It also goes to the debug
// output, after one of these prefixes, so that a debug-output viewer shows what the footer said.
inline constexpr const char* STATUS_TRACE_PREFIX = "ZintraBoost status: ";
inline constexpr const char* STATUS_FAILED_TRACE_PREFIX = "ZintraBoost status: failed: ";
void set_status(AppState& app, std::string text, bool ok);
void set_status(AppState& app, const Outcome& outcome);

// The text shown when the system refused a thread for a job.
inline constexpr const char* NO_BACKGROUND_JOB = "could not start a background job";
// Beside a button whose job would hold back the update's restart, once the updater has claimed it.
inline constexpr const char* RESTARTING_FOR_UPDATE = "Restarting for the update";
// On the status line when such a job was asked for in the same moment as the claim.
inline constexpr const char* NOT_STARTED_FOR_UPDATE = "not started, Zintra Boost is restarting for the update";

// Says on the status line, after `prefix`, why a job the user asked for did not start: no thread,
// or the updater is restarting the program. Nothing for a job that started or already runs.
void report_not_started(AppState& app, JobStart started, const std::string& prefix);

// Ends the status line once it is 6 seconds old, and asks for the frame that ends it.
void expire_status(AppState& app, double now);
