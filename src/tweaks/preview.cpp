/*
 * Plays a bulk switch-on through without touching the PC. The kinds' own preview functions run
 * against one PreviewPc, which remembers each pretended write, so a later tweak sees what an
 * earlier one would have changed. Backup and states are copies, and the walk that orders the
 * tweaks works on those. Once a power plan switch has been previewed, the states that depend on
 * the plan are detected again.
 */
#include "tweaks/preview.h"

#include "tweaks/bulk.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/states.h"

ActionPreview preview_apply_listed(const TweakEngine& engine, const std::vector<size_t>& indices,
                                   const std::optional<std::string>& game_folder) {
    ActionPreview preview;
    if (indices.empty())
        return preview;
    // After the power plan, the tweaks that follow it may be switched again: all are asked about.
    std::vector<Tweak> listed;
    for (size_t index : indices) {
        if (kind_ops(engine.catalog[index].kind).switches_power_plan) {
            listed = engine.catalog;
            break;
        }
        listed.push_back(engine.catalog[index]);
    }
    PreviewPc pc;
    pc.ask_ahead(listed);
    Backup backup = engine.backup;
    std::vector<TweakState> states = engine.states;
    // Returns true when the tweak's preview fails, which leaves its state as it was, and false
    // once it counts as switched on.
    const auto switch_on = [&](size_t index) {
        const Tweak& tweak = engine.catalog[index];
        const KindOps& kind = kind_ops(tweak.kind);
        const Status foreseen = kind.preview(tweak, backup, game_folder, pc);
        // Taking the changes empties the list in pc, so each entry holds only its own tweak's;
        // changes noted before a failure stay beside the problem.
        preview.push_back(TweakPreview{index, pc.take_changes(), foreseen.ok() ? "" : foreseen.error(), ""});
        if (!foreseen.ok())
            return true;
        states[index] = TweakState::Active;
        if (!kind.switches_power_plan)
            return false;
        // The action detects every tweak again in the new plan; those whose detection reads the
        // plan are detected here on the previewed PC.
        const DetectionContext context{backup, game_folder, engine.dual_ccd_x3d, pc.powercfg(), std::nullopt};
        // The context carries pc.powercfg(), so detection reads the pretended plan and values.
        // Other kinds keep the state they had.
        for (size_t i = 0; i < engine.catalog.size(); i++) {
            const KindOps& other = kind_ops(engine.catalog[i].kind);
            if (other.follows_power_plan || other.switches_power_plan || other.state_reads_plan)
                states[i] = detect_state(engine.catalog[i], context);
        }
        return false;
    };
    // Reads the state at the time of the call, so the word reflects any detection done after the
    // plan switch.
    const auto along = [&](size_t index, size_t by) {
        preview.push_back(TweakPreview{index, {}, "", std::string(state_word(states[index])) + " with " +
                                                          engine.catalog[by].title});
    };
    (void)walk_apply_order(engine.catalog, states, indices, switch_on, {}, along);
    return preview;
}

ActionPreview preview_apply_recommended(const TweakEngine& engine, const std::optional<std::string>& game_folder) {
    return preview_apply_listed(engine, recommended_off(engine), game_folder);
}

ActionPreview preview_switch_on_again(const TweakEngine& engine, const std::optional<std::string>& game_folder) {
    return preview_apply_listed(engine, switched_back(engine), game_folder);
}

// Each preview starts from the engine's present state with its own PreviewPc, so neither sees the
// other's changes.
BulkPreviews preview_bulk_actions(const TweakEngine& engine, const std::optional<std::string>& game_folder) {
    return BulkPreviews{preview_apply_recommended(engine, game_folder), preview_switch_on_again(engine, game_folder)};
}
