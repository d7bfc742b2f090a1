#pragma once
// What one switch changed, in the words of the preview ("GameDVR_Enabled: 1 -> 0"), for the
// history of changes.
#include <optional>
#include <string>

#include "core/result.h"
#include "tweaks/apply_revert.h"
#include "tweaks/engine.h"

// Switches the tweak as set_tweak does, and gives in `values` what it changed, each change as
// planned_change_text words it, joined by "; ". A switch on is worded from what the kind's preview
// step finds just before it (from what is there to what it writes); a switch off from the same step
// just after it, the other way round (from what the tweak wrote, or what Windows had put there
// instead, to what is back now).
SwitchOutcome set_tweak_worded(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder,
                         std::string& values);
