/*
 * Turns changes into HistoryEvent records and moves them between the writer and the app's list. An
 * engine command's changes go straight to the writer through the sink, while record_history writes
 * events and at once takes back what the writer holds. take_history appends to the list and trims
 * it at the old end, so the list runs oldest first and the text functions walk it backwards.
 */
#include "app/history_actions.h"

namespace {

// Stamps the time of the call, not of the change, so build the event as soon as the change is
// done.
HistoryEvent event_of(const std::string& source, const char* action) {
    HistoryEvent event;
    event.time = history_time_now();
    event.source = source;
    event.action = action;
    return event;
}

}  // namespace

HistoryEvent made_change_event(const std::string& source, const MadeChange& made) {
    HistoryEvent event = event_of(source, command_row(made.command).history_name);
    if (made.change && made.tweak) {
        event.id = made.tweak->id;
        event.title = made.tweak->title;
        event.switched = made.change->on ? SWITCHED_ON : SWITCHED_OFF;
        event.change = made.change->values;
        event.ok = made.change->ok;
        if (!made.change->ok)
            event.error = made.change->detail;
    } else if (made.startup_item) {
        const StartupSwitched& switched = *made.startup_item;
        event.id = switched.item.name;
        event.title = switched.item.name + " (" + switched.item.source + ")";
        // Gives the direction asked for, also when the switch failed, as the item then still has
        // its old state. Enabled and ok (true == true) reads as switched on; disabled and failed
        // (false == false) reads as an attempt to switch on.
        event.change = switched.item.enabled == switched.outcome.ok ? "does not start with Windows -> starts with Windows"
                                                                    : "starts with Windows -> does not start";
        event.ok = switched.outcome.ok;
        if (!switched.outcome.ok)
            event.error = switched.outcome.text;  // a failed startup switch's text is its error alone
    } else if (made.restore_point) {
        event.title = "Windows restore point";
        event.ok = made.restore_point->ok;
        (event.ok ? event.change : event.error) = made.restore_point->text;
    }
    return event;
}

ChangeSink history_sink(std::shared_ptr<HistoryWriter> writer, const std::string& source) {
    // The sink shares ownership of the writer and keeps its own copy of the source, so it can
    // outlive the caller's variables.
    return [writer = std::move(writer), source](const MadeChange& made) {
        if (made.change && made.change->along)
            return;  // a tweak changed along with the power plan has that switch's line
        writer->write({made_change_event(source, made)});
    };
}

HistoryEvent cleaning_event(const AppState& app, const std::vector<CleanReport>& report) {
    HistoryEvent event = event_of(app.history_source, "Clean up");
    std::uint64_t freed = 0;
    std::vector<std::string> errors;
    for (const CleanReport& line : report) {
        // A category without a freed size counts as 0 bytes and does not spoil the sum.
        freed += line.freed.value_or(0);
        if (line.error)
            errors.push_back(line.title + ": " + *line.error);
    }
    event.title = std::to_string(report.size()) + (report.size() == 1 ? " category" : " categories");
    // Whole megabytes, rounded down: 5,767,168 bytes (5.5 MB) gives "5 MB freed". The figure is
    // given even when some categories failed.
    event.change = std::to_string(freed / (1024 * 1024)) + " MB freed";
    event.ok = errors.empty();
    for (const std::string& error : errors)
        event.error += (event.error.empty() ? "" : "; ") + error;
    return event;
}

void record_history(AppState& app, const std::vector<HistoryEvent>& events) {
    app.history_writer->write(events);
    take_history(app);
}

void take_history(AppState& app) {
    HistoryWriter::Written written = app.history_writer->take();
    // With nothing new, history_unwritten keeps what the last batch said, so a quiet call does not
    // clear the note.
    if (written.events.empty())
        return;
    app.history_unwritten = written.last_unwritten;
    app.history.insert(app.history.end(), written.events.begin(), written.events.end());
    // Drops the oldest events only: with a limit of 100 and 103 events, the first 3 go. The size
    // check keeps end() - HISTORY_MAX_EVENTS inside the list.
    if (app.history.size() > HISTORY_MAX_EVENTS)
        app.history.erase(app.history.begin(), app.history.end() - HISTORY_MAX_EVENTS);
}

std::vector<std::string> history_sentences(const std::vector<HistoryEvent>& history, const std::string& filter) {
    std::vector<std::string> lines;
    // Tests i before lowering it, so the unsigned index never wraps: 3 events visit 2, 1, 0, and
    // an empty history visits none.
    for (size_t i = history.size(); i-- > 0;)
        if (filter.empty() || history[i].id == filter)
            lines.push_back(history_sentence(history[i]));
    return lines;
}

std::string history_text(const std::vector<HistoryEvent>& history, const std::string& filter) {
    std::string text;
    for (const std::string& line : history_sentences(history, filter))
        text += line + "\r\n";  // the line breaks Windows' editors expect
    return text;
}
