#include "app/history_actions.h"

namespace {

const char* action_of(CommandKind kind) {
    switch (kind) {
    case CommandKind::Switch: return "Switch";
    case CommandKind::ApplyRecommended: return "Apply all recommended";
    case CommandKind::RevertAll: return "Revert everything";
    case CommandKind::SwitchOnAgain: return "Switch them on again";
    case CommandKind::ApplyListed: return "Settings file";
    case CommandKind::StartupSwitch: return "Startup apps";
    case CommandKind::RestorePoint: return "Restore point";
    default: return "";
    }
}

HistoryEvent event_of(const AppState& app, const char* action) {
    HistoryEvent event;
    event.time = history_time_now();
    event.source = app.history_source;
    event.action = action;
    return event;
}

// An outcome's text without the "{title}: " it starts with.
std::string error_of(const std::string& text, const std::string& title) {
    const std::string prefix = title + ": ";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

}  // namespace

std::vector<HistoryEvent> command_events(const AppState& app, const CommandResults& done) {
    std::vector<HistoryEvent> events;
    if (!done.finished)
        return events;
    const char* action = action_of(*done.finished);
    for (const TweakChange& change : done.changes) {
        if (change.index >= app.tweaks.engine.catalog.size() || change.along)
            continue;  // a tweak changed along with the power plan has that switch's line
        const Tweak& tweak = app.tweaks.engine.catalog[change.index];
        HistoryEvent event = event_of(app, action);
        event.id = tweak.id;
        event.title = tweak.title;
        event.change = change.on ? CHANGE_ON : CHANGE_OFF;
        event.ok = change.ok;
        if (!change.ok)
            event.error = error_of(change.text, tweak.title);
        events.push_back(event);
    }
    for (const StartupSwitched& switched : done.startup_items) {
        HistoryEvent event = event_of(app, action);
        event.id = switched.item.name;
        event.title = switched.item.name + " (" + switched.item.source + ")";
        event.change = switched.item.enabled == switched.outcome.ok ? "does not start with Windows -> starts with Windows"
                                                                    : "starts with Windows -> does not start";
        event.ok = switched.outcome.ok;
        if (!switched.outcome.ok)
            event.error = error_of(switched.outcome.text, switched.item.name);
        events.push_back(event);
    }
    if (*done.finished == CommandKind::RestorePoint && !done.outcomes.empty()) {
        HistoryEvent event = event_of(app, action);
        event.title = "Windows restore point";
        event.ok = done.outcomes.front().ok;
        (event.ok ? event.change : event.error) = done.outcomes.front().text;
        events.push_back(event);
    }
    return events;
}

HistoryEvent cleaning_event(const AppState& app, const std::vector<CleanReport>& report) {
    HistoryEvent event = event_of(app, "Clean up");
    std::uint64_t freed = 0;
    std::vector<std::string> errors;
    for (const CleanReport& line : report) {
        freed += line.freed.value_or(0);
        if (line.error)
            errors.push_back(line.title + ": " + *line.error);
    }
    event.title = std::to_string(report.size()) + (report.size() == 1 ? " category" : " categories");
    event.change = std::to_string(freed / (1024 * 1024)) + " MB freed";
    event.ok = errors.empty();
    for (const std::string& error : errors)
        event.error += (event.error.empty() ? "" : "; ") + error;
    return event;
}

void record_history(AppState& app, const std::vector<HistoryEvent>& events) {
    if (events.empty())
        return;
    app.history_unwritten = !append_history(events).ok();
    app.history.insert(app.history.end(), events.begin(), events.end());
    if (app.history.size() > HISTORY_MAX_EVENTS)
        app.history.erase(app.history.begin(), app.history.end() - HISTORY_MAX_EVENTS);
}

std::vector<std::string> history_sentences(const std::vector<HistoryEvent>& history, const std::string& filter) {
    std::vector<std::string> lines;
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
