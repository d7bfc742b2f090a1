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
    Backup scratch = engine.backup;
    if (!kind_ops(tweak.kind).preview(tweak, scratch, game_folder, pc).ok())
        return {};
    return pc.take_changes();
}

std::string joined(std::vector<PlannedChange> changes, bool reversed) {
    std::string text;
    for (PlannedChange& change : changes) {
        if (reversed)
            std::swap(change.from, change.to);
        text += (text.empty() ? "" : "; ") + planned_change_text(change);
    }
    return text;
}

}  // namespace

Outcome set_tweak_worded(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder,
                         std::string& values) {
    std::vector<PlannedChange> before = on ? foreseen_switch_on(engine, index, game_folder) : std::vector<PlannedChange>{};
    const Outcome outcome = set_tweak(engine, index, on, game_folder);
    values = on ? joined(std::move(before), false) : joined(foreseen_switch_on(engine, index, game_folder), true);
    return outcome;
}
