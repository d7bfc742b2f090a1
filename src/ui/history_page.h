#pragma once
// What the History tab shows, computed from the app's history without drawing: the filter's
// choices, the events newest first as sentences, and the note when the file could not be written.
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"

struct HistoryFilter {
    std::string id;     // "" for every event
    std::string label;  // "All changes", or the tweak's or item's title
};

struct HistoryPage {
    const Texts* texts = &english_texts();  // the header's and buttons' language
    std::vector<HistoryFilter> filters;  // "All changes" first, then one per id in the history, by title
    std::string selected;                // the label of the filter in use
    std::vector<std::string> lines;      // newest first
    std::optional<std::string> note;     // amber: the history could not be saved
};

HistoryPage history_page(const AppState& app);

