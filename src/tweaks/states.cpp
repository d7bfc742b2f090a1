#include "tweaks/states.h"

#include <algorithm>
#include <functional>

#include "core/run_together.h"
#include "tweaks/kinds/defender_exclusion_kind.h"
#include "tweaks/kinds/kind_ops.h"

namespace {

TweakState on_off(bool active) {
    return active ? TweakState::Active : TweakState::Off;
}

// detect_state and state_text must share this list: a tweak made unavailable by the one but not
// known to the other would get the sentence that blames the graphics card.
bool x3d_sensitive(const std::string& id) {
    return id == tweak_id::CORE_PARKING_OFF || id == tweak_id::POWER_PLAN;
}

// Every powercfg question a scan asks: the kinds' own, and the plan and processor minimum that the
// readings show. A scan of tweaks that need no powercfg and keeps no readings asks nothing.
std::vector<std::vector<std::string>> scan_questions(const std::vector<Tweak>& tweaks, bool keeps_readings) {
    std::vector<std::vector<std::string>> calls;
    for (const Tweak& tweak : tweaks)
        if (const KindOps& kind = kind_ops(tweak.kind); kind.scan_questions)
            for (std::vector<std::string>& question : kind.scan_questions(tweak))
                calls.push_back(std::move(question));
    if (keeps_readings || !calls.empty()) {
        // Both go in at the front, so the one inserted last is asked first: the active plan, the
        // processor minimum, then the kinds' own questions.
        calls.insert(calls.begin(), ac_value_args("SUB_PROCESSOR", "PROCTHROTTLEMIN"));
        calls.insert(calls.begin(), active_scheme_args());
    }
    return calls;
}

bool reads_exclusions(const std::vector<Tweak>& tweaks) {
    return std::any_of(tweaks.begin(), tweaks.end(),
                       [](const Tweak& tweak) { return kind_ops(tweak.kind).reads_exclusions; });
}

}  // namespace



TweakState detect_state(const Tweak& tweak, const DetectionContext& context) {
    // A tweak with an entry in the backup is detected as usual even on such a processor; as
    // NotAvailable, a change the program made would no longer show as on.
    if (context.dual_ccd_x3d && x3d_sensitive(tweak.id) && !applied_by_us(context.backup, tweak.id))
        return TweakState::NotAvailable;
    const KindOps& kind = kind_ops(tweak.kind);
    // A kind's own `state` comes first, as it can also answer PendingRestart or NotAvailable.
    // `active` knows only on and off, and has to be set for a kind that has no `state`.
    if (kind.state)
        return kind.state(tweak, context);
    return on_off(kind.active(tweak, context));
}

std::vector<TweakState> scan_all(const std::vector<Tweak>& tweaks, const Backup& backup,
                                 const std::optional<std::string>& game_folder, bool dual_ccd_x3d,
                                 ScanReadings* readings, size_t powercfg_at_once, PowerReads reads) {
    // The slow questions of a scan are asked at the same time: the powercfg calls the registry does
    // not answer and, when the game is known, the Defender exclusions (PowerShell, when the registry
    // does not list them).
    PowercfgMemo memo(reads);
    std::optional<std::vector<std::string>> exclusions;
    std::vector<std::function<void()>> questions{
        [&] { memo.prefetch(scan_questions(tweaks, readings != nullptr), powercfg_at_once); }};
    if (game_folder && (readings || reads_exclusions(tweaks)))
        questions.push_back([&exclusions] { exclusions = current_exclusions(); });
    run_together(questions);
    const DetectionContext context{backup, game_folder, dual_ccd_x3d, memo.runner(), exclusions};
    std::vector<TweakState> states;
    states.reserve(tweaks.size());
    for (const Tweak& tweak : tweaks)
        states.push_back(detect_state(tweak, context));
    if (readings) {
        // The memo answers from what it already holds: no new process.
        const PowercfgRunner run = memo.runner();
        readings->active_plan = active_scheme(run);
        readings->ac_values.clear();
        for (const Tweak& tweak : tweaks)
            for (const std::string& setting : tweak.power.settings)
                readings->ac_values[setting] = read_ac_value(tweak.power.subgroup, setting, run);
        readings->overlay = effective_overlay();
        readings->exclusions = exclusions;
    }
    return states;
}

bool applied_by_us(const Backup& backup, const std::string& id) {
    // Only the id is known here, not the tweak's kind, so the kinds are asked in turn until one
    // finds an entry.
    for (const KindOps* kind : all_kind_ops())
        if (kind->recorded(backup, id))
            return true;
    return false;
}

const char* state_word(TweakState state) {
    switch (state) {
    case TweakState::Active: return "on";
    case TweakState::Off: return "off";
    case TweakState::PendingRestart: return "on after a restart";
    case TweakState::NotAvailable: return "not available";
    }
    return "unknown";
}

std::string state_text(const Tweak& tweak, TweakState state, const Backup& backup, const FirstScan& first_scan,
                       bool dual_ccd_x3d) {
    switch (state) {
    case TweakState::Off: return "Can be optimized";
    case TweakState::PendingRestart: return PENDING_RESTART_TEXT;
    case TweakState::NotAvailable:
        if (dual_ccd_x3d && x3d_sensitive(tweak.id))
            return "Skipped on your AMD X3D CPU: it needs the Balanced plan and core parking to keep THE FINALS on "
                   "the 3D V-Cache cores. Use \"Windows power mode: Best performance\" instead.";
        return "Not available on this PC (your graphics card or driver doesn't support it)";
    case TweakState::Active: {
        if (applied_by_us(backup, tweak.id))
            return "Optimized by Zintra Boost (your old value is backed up)";
        if (seen_on_first(first_scan, tweak.id))
            return "Already optimized before Zintra Boost (first scan " + first_scan.date + ")";
        return "Already optimized (changed outside Zintra Boost)";
    }
    }
    return "";
}



