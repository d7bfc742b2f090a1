#pragma once
// What a tweak's row says beyond its detected state: a change of ours that waits for a restart,
// and a setting that one of our switches made so without an old value of its own.
#include <cstddef>
#include <string>

#include "tweaks/engine.h"

// The change waits for the next start of Windows: the tweak reads PendingRestart, or it was
// switched since the start and takes effect only after a restart (it may read on already).
bool waits_for_restart(const TweakEngine& engine, size_t index);
bool any_waits_for_restart(const TweakEngine& engine);

// On, without an old value of its own, because the plan the program made active runs it so (the
// power mode and the plan's own settings after the switch to our Ultimate Performance copy).
bool came_with_our_plan(const TweakEngine& engine, size_t index);

// On because of the program: switched on by it, or made so by its plan.
bool made_by_us(const TweakEngine& engine, size_t index);

// The state in a word or two for reports, told the same way: "on after a restart" (or "off after a
// restart") for a change that waits for one.
const char* row_state_word(const TweakEngine& engine, size_t index);

// The sentence on the tweak's row: its state's, or what waits for a restart or came with our plan.
std::string row_text(const TweakEngine& engine, size_t index);
