#pragma once
// Switching a tweak on (apply: the current Windows value is recorded and saved first) and off
// (revert: the recorded value is written back exactly, or the tweak's default when none was kept).
#include <optional>
#include <string>
#include <vector>

#include "tweaks/engine.h"

// Applies (on) or reverts the tweak at `index`, then detects it again (every tweak after the power
// plan). A failure stops the sequence; what a failed revert did not restore stays recorded.
// The outcome reads "{title}: on", "{title}: back to your original setting" or "{title}: {error}".
// `game_folder` is where the game is (nothing when unknown), for the per-game tweaks.
Outcome set_tweak(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder);

// Makes the pointer values in the registry live.
void refresh_mouse();

// The PowerShell single-quoted form of a text: every quote character PowerShell accepts (' and the
// typographic U+2018 to U+201B) doubled, so that no folder name can end the string.
std::string powershell_quoted(const std::string& text);

inline constexpr const char* GAME_NOT_FOUND = "THE FINALS was not found. Enter its folder in THE FINALS tab.";
inline constexpr const char* NO_ACTIVE_PLAN = "could not read the active power plan";
inline constexpr const char* NO_SUCH_SETTING = "this power setting doesn't exist on this PC";
inline constexpr const char* NO_ACCESS_FLAGS = "could not read the keyboard accessibility settings";
