/*
 * Builds the History tab's model afresh from the app state on each call and changes nothing in it.
 * The filter choices come from the events themselves.
 */
#include "ui/history_page.h"

#include <algorithm>

#include "app/history_actions.h"

HistoryPage history_page(const AppState& app) {
    HistoryPage page;
    page.texts = app.texts.get();
    page.filters.push_back(HistoryFilter{"", app.texts->text("history.all")});
    std::vector<HistoryFilter> named;
    for (const HistoryEvent& event : app.history) {
        // An event without an id gets no choice of its own: the empty id already stands for "All
        // changes".
        if (event.id.empty())
            continue;
        // The first event met with an id gives the choice its label.
        const bool seen = std::any_of(named.begin(), named.end(),
                                      [&](const HistoryFilter& filter) { return filter.id == event.id; });
        if (!seen)
            named.push_back(HistoryFilter{event.id, event.title});
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const HistoryFilter& a, const HistoryFilter& b) { return a.label < b.label; });
    page.filters.insert(page.filters.end(), named.begin(), named.end());
    page.selected = app.texts->text("history.all");
    for (const HistoryFilter& filter : page.filters)
        if (filter.id == app.history_filter)
            page.selected = filter.label;
    page.lines = history_sentences(app.history, app.history_filter);
    if (app.history_unwritten)
        page.note = HISTORY_UNWRITTEN;
    return page;
}
