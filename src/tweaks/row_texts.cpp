#include "tweaks/row_texts.h"

#include <algorithm>

#include "tweaks/kinds/kind_ops.h"

namespace {

constexpr const char* SWITCHED_BACK_AFTER_RESTART =
    "Switched back, your original setting returns after your next restart";

}  // namespace

bool waits_for_restart(const TweakEngine& engine, size_t index) {
    if (index < engine.states.size() && engine.states[index] == TweakState::PendingRestart)
        return true;
    return std::find(engine.restart_waits.begin(), engine.restart_waits.end(), index) != engine.restart_waits.end();
}

bool any_waits_for_restart(const TweakEngine& engine) {
    return !engine.restart_waits.empty() ||
           std::find(engine.states.begin(), engine.states.end(), TweakState::PendingRestart) != engine.states.end();
}

// Only where the origin would otherwise read "changed outside": what the first scan saw on stays
// "before Zintra Boost".
bool came_with_our_plan(const TweakEngine& engine, size_t index) {
    if (index >= engine.states.size() || engine.states[index] != TweakState::Active)
        return false;
    const Tweak& tweak = engine.catalog[index];
    const KindOps& kind = kind_ops(tweak.kind);
    if (!(kind.follows_power_plan || kind.state_reads_plan) || applied_by_us(engine.backup, tweak.id) ||
        seen_on_first(engine.first_scan, tweak.id))
        return false;
    const std::optional<std::string>& ours = engine.backup.power_ours;
    return ours && engine.last_scan.active_plan == ours;
}

bool made_by_us(const TweakEngine& engine, size_t index) {
    return applied_by_us(engine.backup, engine.catalog[index].id) || came_with_our_plan(engine, index);
}

const char* row_state_word(const TweakEngine& engine, size_t index) {
    const TweakState state = engine.states[index];
    if (state != TweakState::PendingRestart && waits_for_restart(engine, index))
        return state == TweakState::Active ? state_word(TweakState::PendingRestart) : "off after a restart";
    return state_word(state);
}

std::string row_text(const TweakEngine& engine, size_t index) {
    const Tweak& tweak = engine.catalog[index];
    const TweakState state = engine.states[index];
    // A change that waits for the restart reads as HAGS's does, whatever Windows reports until then.
    if (state != TweakState::PendingRestart && waits_for_restart(engine, index))
        return state == TweakState::Active ? PENDING_RESTART_TEXT : SWITCHED_BACK_AFTER_RESTART;
    if (came_with_our_plan(engine, index))
        return "Optimized by Zintra Boost (it came with its Ultimate Performance power plan)";
    return state_text(tweak, state, engine.backup, engine.first_scan, engine.dual_ccd_x3d);
}
