#pragma once
// What the app core writes to the history of changes, and when: an engine command's changes each
// as it is made (the job's sink), the others before the status line reports them.
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clean/clean_run.h"
#include "tweaks/tweak_slice.h"

// The event of one change an engine command made: a tweak's or a startup item's switch, or the
// restore point; from `source` (HISTORY_WINDOW or HISTORY_COMMAND_LINE).
HistoryEvent made_change_event(const std::string& source, const MadeChange& made);
// The engine commands' sink: each change's event goes to the file through `writer` as the change
// is made, on the job's thread.
ChangeSink history_sink(std::shared_ptr<HistoryWriter> writer, const std::string& source);
// A cleaning run's totals.
HistoryEvent cleaning_event(const AppState& app, const std::vector<CleanReport>& report);

// Adds the events to the history file and to the app's list. A file that cannot be written holds
// nothing back: the events stay in the list and the amber note shows.
void record_history(AppState& app, const std::vector<HistoryEvent>& events);
// Takes into the app's list the events written since (the engine job's): the file has them already.
void take_history(AppState& app);

// The events about this id ("" for all), newest first, one sentence a line: what the History tab
// shows and "Copy as text" copies.
std::vector<std::string> history_sentences(const std::vector<HistoryEvent>& history, const std::string& filter);
std::string history_text(const std::vector<HistoryEvent>& history, const std::string& filter);

inline constexpr const char* HISTORY_COPIED = "History copied to the clipboard";
inline constexpr const char* HISTORY_NOT_COPIED = "Windows did not let the program use the clipboard";
inline constexpr const char* HISTORY_UNWRITTEN =
    "The history of changes could not be saved. Your old values are still kept in backup.json.";
