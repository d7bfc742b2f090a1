#pragma once
// "Copy report": the whole state as plain text, for a support question or a screen reader (which
// the window's toolkit cannot serve): the PC facts and the readiness, every tweak with its state
// and whether Zintra Boost changed it, and the newest history events.
#include <cstddef>
#include <string>

#include "app/app_state.h"
#include "sysfacts/live_readings.h"

inline constexpr size_t REPORT_HISTORY_EVENTS = 20;

std::string pc_report_text(const AppState& app, const LiveReadings& live, const std::string& time);

// Puts the report on the clipboard and says so on the status line.
void copy_report(AppState& app);

inline constexpr const char* COPY_REPORT = "Copy report";
inline constexpr const char* REPORT_COPIED = "Report copied to the clipboard";
