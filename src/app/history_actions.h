#pragma once
// What the app core writes to the history of changes, and when: before the status line reports
// the change.
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clean/clean_run.h"
#include "tweaks/tweak_slice.h"

// The events of a finished engine command: each tweak and startup item it switched, or the
// restore point.
std::vector<HistoryEvent> command_events(const AppState& app, const CommandResults& done);
// A cleaning run's totals.
HistoryEvent cleaning_event(const AppState& app, const std::vector<CleanReport>& report);

// Adds the events to the history file and to the app's list. A file that cannot be written holds
// nothing back: the events stay in the list and the amber note shows.
void record_history(AppState& app, const std::vector<HistoryEvent>& events);

// The events about this id ("" for all), newest first, one sentence a line: what the History tab
// shows and "Copy as text" copies.
std::vector<std::string> history_sentences(const std::vector<HistoryEvent>& history, const std::string& filter);
std::string history_text(const std::vector<HistoryEvent>& history, const std::string& filter);

inline constexpr const char* HISTORY_COPIED = "History copied to the clipboard";
inline constexpr const char* HISTORY_NOT_COPIED = "Windows did not let the program use the clipboard";
inline constexpr const char* HISTORY_UNWRITTEN =
    "The history of changes could not be saved. Your old values are still kept in backup.json.";
