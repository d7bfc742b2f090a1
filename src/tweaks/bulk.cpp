/*
 * Switches many tweaks in one run: a given list on, others back, or everything recorded in the
 * backup back. The entry points choose catalog indices, and bulk_switch makes each switch and
 * judges it by the engine's states and backup afterwards. Switching on goes through
 * walk_apply_order, which counts on those states being updated during the run. A failure does not
 * stop the run; the failures are gathered into one text at the end.
 */
#include "tweaks/bulk.h"

#include <algorithm>

#include "text/unicode.h"
#include "tweaks/states.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/switch_words.h"

// Tweaks beyond the end of the shorter list are not counted.
size_t recommended_off_count(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states) {
    size_t count = 0;
    for (size_t i = 0; i < catalog.size() && i < states.size(); i++)
        count += catalog[i].recommended && states[i] == TweakState::Off;
    return count;
}

// Only the backup is asked, not the states: a tweak that now reads Off still counts while its
// record is there.
bool anything_to_revert(const std::vector<Tweak>& catalog, const Backup& backup) {
    for (const Tweak& tweak : catalog)
        if (applied_by_us(backup, tweak.id))
            return true;
    return false;
}

namespace {

// The one rule by which every bulk action counts a tweak as failed: after its switch it is not
// where the action wanted it. Switched on: it still reads Off. Put back: its old value is still
// in the backup, waiting for the next try.
bool bulk_switch_failed(const TweakEngine& engine, size_t index, bool on) {
    // Only Off is a failure: a switch that reported an error still passes when the tweak reads
    // anything else afterwards.
    if (on)
        return engine.states[index] == TweakState::Off;
    return applied_by_us(engine.backup, engine.catalog[index].id);
}

// Switches one tweak as a bulk action does, judged by the one rule, and tells `told` of it.
TweakChange bulk_switch(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder,
                        const SwitchTold& told) {
    std::string values;  // worded only for a listener: the wording asks Windows again
    const SwitchOutcome outcome =
        told ? set_tweak_worded(engine, index, on, game_folder, values) : set_tweak(engine, index, on, game_folder);
    // Built after the switch, because bulk_switch_failed reads the states and the backup that the
    // switch has just updated. The success given here is that rule's verdict, not outcome.ok.
    const TweakChange change{index, on, !bulk_switch_failed(engine, index, on), outcome.text, values, false,
                             outcome.detail};
    if (told)
        told(change);
    return change;
}

// Why a switch on failed: its own error, or, when the switch itself went through, that the tweak
// still reads off.
std::string failure_reason(const TweakChange& change) {
    // "on" is the detail set_tweak gives for a switch that worked; if that wording changes, this
    // test must change with it.
    const std::string& own = change.detail;
    if (own.empty() || own == "on")
        return "it still reads off";
    // The full stop goes because apply_failures_text puts the reason in brackets and ends the
    // sentence itself.
    return own.back() == '.' ? own.substr(0, own.size() - 1) : own;
}

// Reads states[i] for the whole catalog, so `states` must be at least as long.
std::vector<size_t> plan_followers_in(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states,
                                      TweakState state) {
    std::vector<size_t> found;
    for (size_t i = 0; i < catalog.size(); i++)
        if (kind_ops(catalog[i].kind).follows_power_plan && states[i] == state)
            found.push_back(i);
    return found;
}

}  // namespace

// Callers check for an empty list first; it would read "0 settings could not be put back".
std::string revert_failures_text(const std::vector<std::string>& titles) {
    const bool one = titles.size() == 1;
    std::string text = std::to_string(titles.size()) + (one ? " setting" : " settings") + " could not be put back: ";
    for (size_t i = 0; i < titles.size(); i++)
        text += (i ? ", " : "") + titles[i];
    return text + (one ? ". Its old value stays backed up; try Revert everything again."
                       : ". Their old values stay backed up; try Revert everything again.");
}

std::string apply_failures_text(const std::vector<SwitchFailure>& failures) {
    // Failures with the same reason share one group, in order of first appearance: A (x), B (y), C
    // (x) become "3 tweaks could not be switched on: A, C (x); B (y)." The number counts tweaks,
    // not groups.
    std::vector<std::pair<std::string, std::string>> by_reason;  // titles and their reason, in order
    for (const SwitchFailure& failure : failures) {
        auto same = std::find_if(by_reason.begin(), by_reason.end(),
                                 [&](const auto& group) { return group.second == failure.reason; });
        if (same == by_reason.end())
            by_reason.emplace_back(failure.title, failure.reason);
        else
            same->first += ", " + failure.title;
    }
    std::string text = std::to_string(failures.size()) + (failures.size() == 1 ? " tweak" : " tweaks") +
                       " could not be switched on: ";
    for (size_t i = 0; i < by_reason.size(); i++)
        text += (i ? "; " : "") + by_reason[i].first + " (" + by_reason[i].second + ")";
    return text + ".";
}

// `states` must be the live list that `switch_on` updates, not a copy: it is read again at each
// step to see what earlier switches changed. The result counts failed switches, including those of
// followers applied again.
int walk_apply_order(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states,
                     const std::vector<size_t>& indices, const SwitchOn& switch_on, const BulkProgress& progress,
                     const SwitchedAlong& along) {
    int failures = 0;
    std::optional<size_t> plan_switched;  // the run's last switch of the power plan
    for (size_t step = 0; step < indices.size(); step++) {
        const size_t index = indices[step];
        if (states[index] != TweakState::Off) {
            // An earlier switch of this run (the power plan re-scans) changed it.
            if (along && plan_switched)
                along(index, *plan_switched);
            continue;
        }
        // Skipped tweaks use up their step without being announced, so the numbers can jump, for
        // example from 1 of 5 to 3 of 5.
        if (progress)
            progress(step + 1, indices.size(), catalog[index]);
        const bool plan = kind_ops(catalog[index].kind).switches_power_plan;
        // Taken before the switch, since afterwards the states no longer show which followers were
        // Active. It covers the whole catalog, so a follower outside `indices` is also applied
        // again if the new plan turns it Off.
        const std::vector<size_t> were_active =
            plan ? plan_followers_in(catalog, states, TweakState::Active) : std::vector<size_t>{};
        if (plan)
            plan_switched = index;
        // `switch_on` returns true for a failure, not for a success.
        if (switch_on(index))
            failures++;
        // After the plan changed: those that the new plan turned Off are applied again.
        for (size_t follower : were_active)
            if (states[follower] == TweakState::Off && switch_on(follower))
                failures++;
    }
    return failures;
}

// The list is fixed before the run starts; a tweak that an earlier switch has meanwhile changed is
// skipped by walk_apply_order.
std::vector<size_t> recommended_off(const TweakEngine& engine) {
    std::vector<size_t> selected;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (engine.catalog[i].recommended && engine.states[i] == TweakState::Off)
            selected.push_back(i);
    return selected;
}

Outcome apply_listed(TweakEngine& engine, const std::vector<size_t>& indices, const char* done_text,
                     const std::optional<std::string>& game_folder, const BulkProgress& progress, const SwitchTold& told) {
    std::vector<SwitchFailure> failed;
    // Keeps the title and reason of each failure, followers included, which is why the count from
    // walk_apply_order is not needed below.
    const auto switch_on = [&](size_t index) {
        const TweakChange change = bulk_switch(engine, index, true, game_folder, told);
        if (!change.ok)
            failed.push_back(SwitchFailure{engine.catalog[index].title, failure_reason(change)});
        return !change.ok;
    };
    // Reports a tweak that needed no switch of its own. It counts as a success, carries no values,
    // and its last member is true where bulk_switch passes false.
    const auto along = [&](size_t index, size_t by) {
        if (told)
            told(TweakChange{index, true, true,
                             engine.catalog[index].title + ": " + state_word(engine.states[index]) + " with " +
                                 engine.catalog[by].title,
                             "", true});
    };
    (void)walk_apply_order(engine.catalog, engine.states, indices, switch_on, progress, along);
    // An empty list, or one where nothing reads Off any more, also ends with done_text.
    if (failed.empty())
        return {true, done_text};
    return {false, apply_failures_text(failed)};
}

Outcome apply_settings(TweakEngine& engine, const std::vector<size_t>& on, const std::vector<size_t>& off,
                       const char* done_text, const std::optional<std::string>& game_folder,
                       const BulkProgress& progress, const SwitchTold& told) {
    // Putting back comes first, so apply_listed then works from the states those reverts left
    // behind.
    std::vector<std::string> not_back;
    for (size_t index : off)
        if (!bulk_switch(engine, index, false, game_folder, told).ok)
            not_back.push_back(engine.catalog[index].title);
    // Runs even when something could not be put back.
    const Outcome applied = apply_listed(engine, on, done_text, game_folder, progress, told);
    if (not_back.empty())
        return applied;
    // The apply text is added only when it reports failures too; done_text would contradict the
    // sentence before it.
    return {false, revert_failures_text(not_back) + (applied.ok ? "" : " " + applied.text)};
}

Outcome apply_recommended(TweakEngine& engine, const std::optional<std::string>& game_folder,
                          const BulkProgress& progress, const SwitchTold& told) {
    return apply_listed(engine, recommended_off(engine), ALL_RECOMMENDED_ON, game_folder, progress, told);
}

std::vector<size_t> switched_back(const TweakEngine& engine) {
    std::vector<size_t> found;
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        const Tweak& tweak = engine.catalog[i];
        // Both are needed: Off alone may be a tweak that was not applied from here, and a record
        // alone may belong to one that is still on.
        if (engine.states[i] != TweakState::Off || !applied_by_us(engine.backup, tweak.id))
            continue;
        const KindOps& kind = kind_ops(tweak.kind);
        // A kind with its own check has the last word, judged against the last scan; a kind
        // without one is taken as switched back.
        if (kind.changed_back && !kind.changed_back(tweak, engine.backup, engine.last_scan))
            continue;
        found.push_back(i);
    }
    return found;
}

Outcome switch_on_again(TweakEngine& engine, const std::optional<std::string>& game_folder,
                        const BulkProgress& progress, const SwitchTold& told) {
    return apply_listed(engine, switched_back(engine), SWITCHED_ON_AGAIN, game_folder, progress, told);
}

Outcome revert_all(TweakEngine& engine, const std::optional<std::string>& game_folder, const BulkProgress& progress,
                   const SwitchTold& told) {
    // Collected before the first revert, because a successful one removes its tweak from the
    // backup that this loop asks.
    std::vector<size_t> selected;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (applied_by_us(engine.backup, engine.catalog[i].id))
            selected.push_back(i);
    std::vector<std::string> failed;
    for (size_t step = 0; step < selected.size(); step++) {
        if (progress)
            progress(step + 1, selected.size(), engine.catalog[selected[step]]);
        // A failed tweak keeps its record, so the next run selects it again.
        if (!bulk_switch(engine, selected[step], false, game_folder, told).ok)
            failed.push_back(engine.catalog[selected[step]].title);
    }
    // Also the answer when the backup held nothing to put back.
    if (failed.empty())
        return {true, EVERYTHING_REVERTED};
    return {false, revert_failures_text(failed)};
}
