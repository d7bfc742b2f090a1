#pragma once
// The history of changes: every change the program makes to Windows (a switch, a bulk action, a
// settings file, a startup item, a restore point, a cleaning run's totals), from the window or the
// command line, as one line per event in the data folder's history.jsonl. It is what the History
// tab shows and copies. backup.json protects the user; the history only tells: a history that
// cannot be written never holds a change back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

struct HistoryEvent {
    std::string time;    // local time, "2026-12-16 07:40:05"
    std::string source;  // HISTORY_WINDOW or HISTORY_COMMAND_LINE
    std::string action;  // "Switch", "Apply all recommended", "Startup apps", "Restore point", ...
    std::string id;      // the tweak's id, the startup item's name, or ""
    std::string title;   // what the change is about, as the window names it
    std::string change;  // what changed, from what to what: "GameDVR_Enabled: 1 -> 0", "starts with Windows -> does not start", ...
    bool ok = true;
    std::string error;   // when it failed: the error text
    // A tweak's switch: "on" or "off"; "" for the other events. A line written before this member
    // was kept has the direction in `change` (CHANGE_ON, CHANGE_OFF) and is read as such.
    std::string switched;

    bool operator==(const HistoryEvent& other) const;
};

inline constexpr const char* HISTORY_WINDOW = "window";
inline constexpr const char* HISTORY_COMMAND_LINE = "command line";
inline constexpr const char* HISTORY_FILE = "history.jsonl";
// The bound: the newest events that fit both.
inline constexpr std::size_t HISTORY_MAX_EVENTS = 2000;
inline constexpr std::size_t HISTORY_MAX_BYTES = 1024 * 1024;

// One event as its line of the file, line break included.
std::string history_line(const HistoryEvent& event);
// The events of a history file, oldest first. A line that is not a whole event (the last one of a
// write that a kill cut short, or one damaged by hand) is skipped.
std::vector<HistoryEvent> parse_history(std::string_view text);
// The newest events within HISTORY_MAX_EVENTS and HISTORY_MAX_BYTES, as the file's text.
std::string bounded_history_text(const std::vector<HistoryEvent>& events);

// data_folder()\history.jsonl, read; nothing when it is missing or unreadable.
std::vector<HistoryEvent> load_history();
// Adds the events to the file: the bounded text goes to history.tmp, which then replaces
// history.jsonl, so a kill leaves the old file or the new one, each line whole.
Status append_history(const std::vector<HistoryEvent>& events);

// The event as a sentence, as the History tab shows it and "Copy as text" copies it:
// "2026-12-16 07:40:05 (window) Switch: Game Mode, switched on, AllowAutoGameMode: 0 -> 1" and for a
// failure ", failed: {error}".
std::string history_sentence(const HistoryEvent& event);
// Whether the newest switch of this tweak in the history was a switch on that failed: its old
// values may be recorded while it never came on, so it was not changed back by anyone.
bool last_switch_on_failed(const std::vector<HistoryEvent>& history, const std::string& id);
// The day ("2026-12-16") of the newest switch on of this tweak that succeeded; none when the
// history holds none (it was switched on before the history was kept, or its events were dropped).
std::optional<std::string> last_switched_on_day(const std::vector<HistoryEvent>& history, const std::string& id);
// What older versions wrote in `change` for a tweak's switch.
inline constexpr const char* CHANGE_ON = "off -> on";
inline constexpr const char* CHANGE_OFF = "on -> off (your original setting)";
inline constexpr const char* SWITCHED_ON = "on";
inline constexpr const char* SWITCHED_OFF = "off";

// The local time now, as events carry it.
std::string history_time_now();
