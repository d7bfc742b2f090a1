#include "tweaks/apply_revert.h"

#include <algorithm>

#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_file.h"

namespace {

// Whether a switch of this tweak that worked takes effect only after a restart, and so asks for
// the restart notice (HAGS shows its restart in its own state instead).
bool switch_asks_for_restart(const Tweak& tweak) {
    const KindOps& kind = kind_ops(tweak.kind);
    return kind.restart_notice ? kind.restart_notice(tweak) : tweak.needs_restart;
}

}  // namespace

SwitchOutcome set_tweak(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder) {
    const Tweak& tweak = engine.catalog.at(index);
    const KindOps& kind = kind_ops(tweak.kind);
    const Backup before = engine.backup;
    const Step result = on ? kind.apply(tweak, engine.backup, game_folder) : kind.revert(tweak, engine.backup, game_folder);
    if (result.nothing_changed)
        engine.backup = before;  // what was recorded for a change that was not made is not an old value
    SwitchOutcome outcome;
    if (result.ok()) {
        // The pointer values go live before a revert's record is dropped from the file: a program
        // ended in between then leaves the record, and the next revert makes them live again.
        if (kind.after_switch)
            kind.after_switch(tweak);
        if (!on)
            (void)save_backup(engine.backup);  // a failure is quiet: the old values went back to Windows
        std::vector<size_t>& waits = engine.restart_waits;
        if (switch_asks_for_restart(tweak) && std::find(waits.begin(), waits.end(), index) == waits.end())
            waits.push_back(index);
        outcome.ok = true;
        outcome.detail = on ? "on" : "back to your original setting";
    } else {
        outcome.detail = result.error();
    }
    outcome.text = tweak.title + ": " + outcome.detail;
    if (kind.switches_power_plan) {
        rescan(engine, game_folder);  // every state can depend on the active plan
    } else {
        engine.states[index] = detect_state(
            tweak, DetectionContext{engine.backup, game_folder, engine.dual_ccd_x3d, run_powercfg, std::nullopt});
    }
    return outcome;
}
