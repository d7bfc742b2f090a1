#pragma once
// What a bulk action would change on this PC, worked out before it runs from the same kinds and in
// the same order as the action itself: per tweak, each setting from what to what.
#include <optional>
#include <string>
#include <vector>

#include "tweaks/engine.h"
#include "tweaks/preview_pc.h"

struct TweakPreview {
    size_t index = 0;                     // in the catalog
    std::vector<PlannedChange> changes;   // in the order the switch makes them
    std::string problem;                  // the error its switch would stop with, when known beforehand
    std::string along;                    // an earlier switch changes it (the power plan), so it needs no
                                          // switch of its own: "on with Ultimate Performance power plan"
};
using ActionPreview = std::vector<TweakPreview>;

// Switching on the listed tweaks as apply_listed does.
ActionPreview preview_apply_listed(const TweakEngine& engine, const std::vector<size_t>& indices,
                                   const std::optional<std::string>& game_folder);
// "Apply all recommended" and "Optimize the rest".
ActionPreview preview_apply_recommended(const TweakEngine& engine, const std::optional<std::string>& game_folder);
// "Switch them on again".
ActionPreview preview_switch_on_again(const TweakEngine& engine, const std::optional<std::string>& game_folder);

// The previews of the bulk buttons, made when a command of the engine has ended (on the engine
// job's thread: they ask powercfg).
struct BulkPreviews {
    ActionPreview apply_recommended;
    ActionPreview switch_on_again;
};
BulkPreviews preview_bulk_actions(const TweakEngine& engine, const std::optional<std::string>& game_folder);
