/*
 * Keeps the change history as JSON lines and answers questions about it. Adding events reads the
 * whole file, appends in memory, cuts the result to the bounds and replaces the file through a
 * temporary one. Events run from oldest to newest throughout, so the look-ups walk backwards and
 * stop at the first event that decides. There is no lock here: two appends at once could each load
 * the same old file and lose the other's events, so callers must take turns.
 */
#include "history/history.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/data_folder.h"
#include "text/json_text.h"

namespace {

std::string history_path() {
    return data_folder() + "\\" + HISTORY_FILE;
}

// The first six names must stay in the order of the pointers in read_event, which pairs them by
// index.
const char* const FIELDS[] = {"time", "source", "action", "id", "title", "change", "ok", "error"};

// May leave the event half filled when it returns false, so the caller must discard it then.
// Unknown members are ignored.
bool read_event(const nlohmann::json& value, HistoryEvent& event) {
    if (!value.is_object())
        return false;
    std::string* texts[] = {&event.time, &event.source, &event.action, &event.id, &event.title, &event.change};
    for (size_t i = 0; i < 6; i++) {
        const auto member = value.find(FIELDS[i]);
        if (member == value.end() || !member->is_string())
            return false;
        *texts[i] = member->get<std::string>();
    }
    const auto ok = value.find("ok");
    const auto error = value.find("error");
    if (ok == value.end() || !ok->is_boolean() || error == value.end() || !error->is_string())
        return false;
    event.ok = ok->get<bool>();
    event.error = error->get<std::string>();
    // Optional, unlike the other members. Without it an old change text of "off -> on" yields
    // "on"; an event that is no switch keeps it empty.
    const auto switched = value.find("switched");
    if (switched != value.end() && switched->is_string())
        event.switched = switched->get<std::string>();
    else if (event.change == CHANGE_ON || event.change == CHANGE_OFF)
        event.switched = event.change == CHANGE_ON ? SWITCHED_ON : SWITCHED_OFF;  // written by an older version
    return true;
}

}  // namespace

bool HistoryEvent::operator==(const HistoryEvent& other) const {
    return time == other.time && source == other.source && action == other.action && id == other.id &&
           title == other.title && change == other.change && ok == other.ok && error == other.error &&
           switched == other.switched;
}

// JSON escapes line breaks inside strings, so the only real one is the one added at the end.
// parse_history relies on that when it splits the text.
std::string history_line(const HistoryEvent& event) {
    nlohmann::ordered_json line = {{"time", event.time},   {"source", event.source}, {"action", event.action},
                                   {"id", event.id},       {"title", event.title},   {"change", event.change},
                                   {"ok", event.ok},       {"error", event.error}};
    if (!event.switched.empty())
        line["switched"] = event.switched;
    // One line: invalid UTF-8 from Windows is replaced rather than refused, so an event is never lost.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::vector<HistoryEvent> parse_history(std::string_view text) {
    std::vector<HistoryEvent> events;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            break;  // no line break: a line a kill cut short
        // A fresh event for each line, so that values from a refused line cannot leak into the
        // next one.
        HistoryEvent event;
        const std::optional<nlohmann::json> value = parse_json_strict(std::string(text.substr(start, end - start)));
        if (value && read_event(*value, event))
            events.push_back(std::move(event));
        start = end + 1;
    }
    return events;
}

std::string bounded_history_text(const std::vector<HistoryEvent>& events) {
    std::vector<std::string> kept;
    size_t bytes = 0;
    // Walks from the newest event back and stops at the first line that does not fit, so what is
    // kept has no gaps. With 2001 short events only the one at index 0 is dropped.
    for (size_t i = events.size(); i-- > 0 && kept.size() < HISTORY_MAX_EVENTS;) {
        std::string line = history_line(events[i]);
        if (bytes + line.size() > HISTORY_MAX_BYTES)
            break;
        bytes += line.size();
        kept.push_back(std::move(line));
    }
    std::string text;
    text.reserve(bytes);
    // The lines were gathered newest first; reading them backwards restores the file's order.
    for (size_t i = kept.size(); i-- > 0;)
        text += kept[i];
    return text;
}

std::vector<HistoryEvent> load_history() {
    const std::optional<std::string> text = read_file(history_path());
    return text ? parse_history(*text) : std::vector<HistoryEvent>{};
}

Status append_history(const std::vector<HistoryEvent>& events) {
    if (events.empty())
        return Status::success();
    std::vector<HistoryEvent> all = load_history();
    all.insert(all.end(), events.begin(), events.end());
    (void)create_directories(data_folder());
    // In the same folder as the history, so the rename stays on one volume. A failed save returns
    // before the rename and leaves the old file in place.
    const std::string temporary = data_folder() + "\\history.tmp";
    if (Status written = save_file(temporary, bounded_history_text(all)); !written.ok())
        return written;
    return rename_file(temporary, history_path());
}

std::string history_sentence(const HistoryEvent& event) {
    std::string text = event.time + " (" + event.source + ") " + event.action;
    if (!event.title.empty())
        text += ": " + event.title;
    // An old change text already states the direction. Without this check "off -> on" would read
    // ", switched on, off -> on".
    const bool older_switch = event.change == CHANGE_ON || event.change == CHANGE_OFF;
    if (!event.switched.empty() && !older_switch)
        text += event.switched == SWITCHED_ON ? ", switched on" : ", switched off (your original setting)";
    if (!event.change.empty())
        text += ", " + event.change;
    if (!event.ok)
        text += ", failed: " + event.error;
    return text;
}

// Zero padding gives 19 characters, and last_switched_on_day relies on the blank between day and
// time.
std::string history_time_now() {
    const LocalTime t = local_time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Passes over failed switches and later switches off, so it tells when the tweak last came on, not
// whether it is on now.
std::optional<std::string> last_switched_on_day(const std::vector<HistoryEvent>& history, const std::string& id) {
    for (size_t i = history.size(); i-- > 0;) {
        const HistoryEvent& event = history[i];
        if (event.id == id && event.switched == SWITCHED_ON && event.ok)
            return event.time.substr(0, event.time.find(' '));
    }
    return std::nullopt;
}

bool last_switch_on_failed(const std::vector<HistoryEvent>& history, const std::string& id) {
    for (size_t i = history.size(); i-- > 0;) {
        const HistoryEvent& event = history[i];
        // Events of other kinds carry no direction and are skipped. The first real switch found
        // decides: a failed "on" followed by an "off" gives false.
        if (event.id != id || event.switched.empty())
            continue;
        return event.switched == SWITCHED_ON && !event.ok;
    }
    return false;
}
