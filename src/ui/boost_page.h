#pragma once
// What the Boost tab shows, computed from the tweak slice without drawing, and what a click on it
// asks for. The view lays this out; the frame carries the clicks out after drawing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "i18n/texts.h"
#include "tweaks/catalog.h"
#include "tweaks/states.h"
#include "changes/queue.h"
#include "tweaks/tweak_slice.h"
#include "ui/style.h"
#include "ui/switched_back_row.h"



std::string apply_button_label(size_t recommended_off, const Texts& texts = english_texts());
std::string restore_button_label(bool restore_running, const Texts& texts = english_texts());
// A bulk button's label: its step while its action runs ("Applying 7 of 18: {title}").
std::string bulk_button_label(const ChangeQueue& queue, CommandKind kind, size_t recommended_off,
                              const Texts& texts = english_texts());
Tone impact_tone(Impact impact);
Tone state_tone(TweakState state, bool applied_by_us);
bool switch_shown_on(TweakState state);

struct BoostButton {
    std::string label;
    bool enabled = false;
};

// One tweak row.
struct BoostRow {
    size_t index = 0;
    std::string id;  // the switch's name
    std::string title;
    std::string description;
    const char* impact = "";
    Tone impact_tone = Tone::Grey;
    bool needs_restart = false;
    bool recommended = false;
    bool switch_on = false;       // while its switch works: the position asked for
    bool switch_enabled = false;
    std::string state_line;       // while its switch works: what it is doing
    Tone state_tone = Tone::Plain;
};

struct BoostGroup {
    const char* heading = "";
    std::vector<BoostRow> rows;
};

struct BoostPage {
    const Texts* texts = &english_texts();  // the notes' and badges' language
    BoostButton apply, restore, revert;
    bool restarting_for_update = false;  // the updater has claimed its restart: the buttons wait
    SwitchedBackRow switched_back;       // under the note, when some tweak was switched back
    std::vector<PreviewRow> apply_preview;  // what the apply button would change
    bool shows_what_will_change = false;    // the list under the buttons, there with the buttons
    std::string what_will_change_note;      // in place of the list while it has no lines
    bool checking = false;               // the first scan still reads the tweaks: no rows yet
    std::vector<BoostGroup> groups;  // all six, in group order, each with its tweaks in catalog order; none while checking
};

// `history` tells which switched-back tweaks could not be switched on last time.
BoostPage boost_page(const TweakSlice& slice, const ChangeQueue& queue, const std::vector<HistoryEvent>& history = {},
                     const Texts& texts = english_texts());


