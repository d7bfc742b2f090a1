#include "tweaks/switch_words.h"

#include <utility>

#include "tweaks/apply_revert.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/preview_pc.h"

namespace {

// What switching the tweak on would change now; nothing when it is known to fail.
std::vector<PlannedChange> foreseen_switch_on(const TweakEngine& engine, size_t index,
                                              const std::optional<std::string>& game_folder) {
    const Tweak& tweak = engine.catalog.at(index);
    PreviewPc pc;
    // Its preview reads the active plan: one listing answers it all, instead of a start a question.
    if (kind_ops(tweak.kind).follows_power_plan)
        pc.ask_active_plan_ahead();
    Backup scratch = engine.backup;
    if (!kind_ops(tweak.kind).preview(tweak, scratch, game_folder, pc).ok())
        return {};
    return pc.take_changes();
}

std::string joined(const std::vector<PlannedChange>& changes) {
    std::string text;
    for (const PlannedChange& change : changes)
        text += (text.empty() ? "" : "; ") + planned_change_text(change);
    return text;
}

}  // namespace

SwitchOutcome set_tweak_worded(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder,
                         std::string& values) {
    const std::vector<PlannedChange> before = foreseen_switch_on(engine, index, game_folder);
    const SwitchOutcome outcome = set_tweak(engine, index, on, game_folder);
    if (on) {
        values = joined(before);
        return outcome;
    }
    // Put back: from what the tweak writes (or what was there instead, when Windows had changed it
    // meanwhile) to what is there now.
    std::vector<PlannedChange> undone;
    for (PlannedChange change : foreseen_switch_on(engine, index, game_folder)) {
        std::swap(change.from, change.to);
        for (const PlannedChange& was : before)
            if (was.setting == change.setting)
                change.from = was.from;
        if (change.from != change.to)
            undone.push_back(std::move(change));
    }
    values = joined(undone);
    return outcome;
}
