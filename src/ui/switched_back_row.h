#pragma once
// The line that tells a returning user which of the settings this program switched on are off
// again (a Windows update often puts them back), with one button that switches them on again.
#include <string>
#include <vector>

#include "history/history.h"
#include "changes/queue.h"
#include "i18n/texts.h"
#include "tweaks/engine.h"
#include "ui/change_preview.h"

struct TweakSlice;

// "3 of your settings were changed back since Zintra Boost switched them on (a Windows update often
// does this): Game Mode (switched on 2026-12-16), ..."; the day where the history knows it. Empty
// when no tweak was. Those of them whose last switch on failed (the history says so) were never
// on: they are named apart, "... could not be switched on last time: ...", and stay in the retry.
std::string switched_back_text(const TweakEngine& engine, const std::vector<size_t>& indices,
                               const std::vector<HistoryEvent>& history = {}, const Texts& texts = english_texts());

// What the Overview and the Boost tab show of it. `text` is empty when no tweak was switched back.
struct SwitchedBackRow {
    std::string text;
    std::string label;  // the button's: its step while its action runs
    bool enabled = false;
    std::vector<PreviewRow> preview;  // what the button would change, shown on hover
};

SwitchedBackRow switched_back_row(const TweakSlice& slice, const ChangeQueue& queue,
                                  const std::vector<HistoryEvent>& history = {}, const Texts& texts = english_texts());

// Draws the amber line and its button when there is a line. True when the button was clicked; the
// frame starts the action after drawing.
bool draw_switched_back_row(const SwitchedBackRow& row, float scale);
