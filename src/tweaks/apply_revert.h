#pragma once
// Switching a tweak on (apply: the current Windows value is recorded and saved first) and off
// (revert: the recorded value is written back exactly, or the tweak's default when none was kept).
#include <optional>
#include <string>
#include <vector>

#include "tweaks/engine.h"
#include "tweaks/kinds/kind_texts.h"

// A switch's outcome, with what it says of the tweak as well: the text without the "{title}: " it
// starts with ("on", "back to your original setting" or the error), so that no reader takes the
// text apart again.
struct SwitchOutcome : Outcome {
    std::string detail{};
};

// Applies (on) or reverts the tweak at `index`, then detects it again (every tweak after the power
// plan). A failure stops the sequence; what a failed revert did not restore stays recorded.
// The outcome reads "{title}: on", "{title}: back to your original setting" or "{title}: {error}".
// `game_folder` is where the game is (nothing when unknown), for the per-game tweaks.
SwitchOutcome set_tweak(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder);



