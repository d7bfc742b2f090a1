/*
 * Turns the tweak slice, the change queue and the history into a BoostPage of plain values,
 * without drawing or changing anything. boost_page works out the buttons, previews and notes
 * first, then builds one group per heading with boost_row filling each line. The queue affects
 * both levels: it disables controls and replaces labels or state lines while a command works.
 * During the first scan the page is returned before any group is added.
 */
#include "ui/boost_page.h"

#include "tweaks/bulk.h"
#include "tweaks/row_texts.h"
#include "ui/command_labels.h"

namespace {

constexpr TweakGroup GROUPS[] = {TweakGroup::GamingGraphics, TweakGroup::PowerCpu, TweakGroup::MouseKeyboard,
                                 TweakGroup::Network, TweakGroup::Storage, TweakGroup::DesktopLook};

// `index` must be valid in both the catalog and the states. The row is first filled from the
// tweak's current state; a switch command for this same tweak then overrides its position, state
// line and tone.
BoostRow boost_row(const TweakSlice& slice, const ChangeQueue& queue, size_t index, const Texts& texts) {
    const TweakEngine& engine = slice.engine;
    const Tweak& tweak = engine.catalog[index];
    const TweakState state = engine.states[index];
    BoostRow row;
    row.index = index;
    row.id = tweak.id;
    row.title = tweak.title;
    row.description = tweak.description;
    row.impact = impact_label(tweak.impact);
    row.impact_tone = impact_tone(tweak.impact);
    row.needs_restart = tweak.needs_restart;
    row.recommended = tweak.recommended;
    row.switch_on = switch_shown_on(state);
    // A tweak that is not available stays disabled even when the queue would allow switching.
    row.switch_enabled = state != TweakState::NotAvailable && switches_enabled(queue);
    row.state_line = row_text(engine, index);
    // Waiting for a restart takes precedence over the state's own colour, so an active tweak can
    // still show amber.
    row.state_tone = waits_for_restart(engine, index) ? Tone::Amber : state_tone(state, made_by_us(engine, index));
    const std::optional<EngineCommand> working = working_switch(queue);
    // Only the row whose index the command names is changed; the other rows keep the state read
    // from the engine.
    if (const cmd::Switch* asked = working ? working->as<cmd::Switch>() : nullptr; asked && asked->index == index) {
        row.switch_on = asked->on;  // the position asked for, while it works or waits
        if (waits_for_restore_point(queue, CommandKind::Switch))
            row.state_line = WAITING_FOR_RESTORE_POINT;
        else
            row.state_line = texts.text(asked->on ? "boost.switching_on" : "boost.switching_off");
        row.state_tone = Tone::Weak;
    }
    return row;
}

}  // namespace

// With 0 the text says that all are on; with 3 the text receives "3" as its count.
std::string apply_button_label(size_t recommended_off, const Texts& texts) {
    if (recommended_off == 0)
        return texts.text("boost.all_on");
    return texts.text("boost.apply_all", {{"count", std::to_string(recommended_off)}});
}

std::string restore_button_label(bool restore_running, const Texts& texts) {
    return texts.text(restore_running ? "boost.creating_restore_point" : "boost.create_restore_point");
}

// A running action's step replaces the usual label. `recommended_off` matters only for the apply
// button.
std::string bulk_button_label(const ChangeQueue& queue, CommandKind kind, size_t recommended_off, const Texts& texts) {
    if (std::optional<std::string> working = bulk_working_label(queue, kind))
        return *working;
    return kind == CommandKind::ApplyRecommended ? apply_button_label(recommended_off, texts)
                                                 : texts.text("boost.revert_everything");
}

Tone impact_tone(Impact impact) {
    switch (impact) {
    case Impact::High: return Tone::Green;
    case Impact::Medium: return Tone::Blue;
    case Impact::Small: return Tone::Grey;
    }
    // Reached only by a value outside the listed cases; it keeps the function from ending without
    // a result.
    return Tone::Grey;
}

// `by_us` makes a difference only for an active tweak: blue when this program applied it, green
// otherwise.
Tone state_tone(TweakState state, bool by_us) {
    switch (state) {
    case TweakState::Off:
    case TweakState::PendingRestart: return Tone::Amber;
    case TweakState::NotAvailable: return Tone::Grey;
    case TweakState::Active: return by_us ? Tone::Blue : Tone::Green;
    }
    return Tone::Plain;
}

// A tweak pending a restart counts as on.
bool switch_shown_on(TweakState state) {
    return state == TweakState::Active || state == TweakState::PendingRestart;
}

BoostPage boost_page(const TweakSlice& slice, const ChangeQueue& queue, const std::vector<HistoryEvent>& history,
                     const Texts& texts) {
    const TweakEngine& engine = slice.engine;
    const bool enabled = switches_enabled(queue);
    // One count feeds both the apply button's label and its enabled flag, so at 0 the button is
    // disabled as well as relabelled.
    const size_t count = recommended_off_count(engine.catalog, engine.states);
    const bool restore_running = command_working(queue, CommandKind::RestorePoint);
    BoostPage page;
    page.texts = &texts;
    page.apply = {bulk_button_label(queue, CommandKind::ApplyRecommended, count, texts), enabled && count > 0};
    // The restore point goes first: not while another command works.
    page.restore = {restore_button_label(restore_running, texts), !queue.commands.in_flight() && !held_for_update(queue)};
    page.restarting_for_update = held_for_update(queue);
    page.revert = {bulk_button_label(queue, CommandKind::RevertAll, count, texts),
                   enabled && anything_to_revert(engine.catalog, engine.backup)};
    page.switched_back = switched_back_row(slice, queue, history, texts);
    page.checking = first_scan_pending(queue);
    if (count > 0 && !page.checking)
        page.apply_preview = preview_rows(engine.catalog, slice.previews.apply_recommended);
    // The list's header comes with the buttons, so that nothing below moves when the previews come.
    page.shows_what_will_change = !page.checking;
    // The note appears only when neither list has lines. `previews_current` then separates
    // "nothing would change" from "still being read". Existing lines stay visible even if the
    // engine has changed since they were read.
    if (page.apply_preview.empty() && page.switched_back.preview.empty())
        page.what_will_change_note = texts.text(slice.previews_current ? "preview.nothing" : "preview.reading");
    // Until the first scan has read the tweaks there is nothing to list: no headings over no rows.
    if (page.checking)
        return page;
    for (TweakGroup group : GROUPS) {
        BoostGroup shown;
        shown.heading = group_heading(group);
        // The loop stops at the shorter of the two vectors because boost_row indexes both. `i` is
        // the position in the whole catalog, not in the group, and a click hands that same index
        // back.
        for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++)
            if (engine.catalog[i].group == group)
                shown.rows.push_back(boost_row(slice, queue, i, texts));
        // Added even when no tweak matched, so each heading keeps its place.
        page.groups.push_back(std::move(shown));
    }
    return page;
}
