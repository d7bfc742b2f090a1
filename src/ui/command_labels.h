#pragma once
// The buttons that ask the engine job for a command show while it runs or waits for its turn that
// they are working: their label says what they do, and they take no second click meanwhile.
#include <string>

#include "tweaks/tweak_slice.h"

// Where the tweaks show while the first scan after start reads them.
inline constexpr const char* CHECKING_SETTINGS = "Checking your settings...";

struct CommandButton {
    std::string label;  // with a "###" id that stays the same in both looks
    bool enabled = true;
};

// `label` at rest; the working text of `kind` ("Scanning...", "Searching...") while it works.
CommandButton command_button(const TweakSlice& slice, CommandKind kind, const std::string& label);

// The Overview's "Optimize" of one tweak: "Optimizing..." while that tweak's switch works; like the
// switches, disabled while any command runs.
CommandButton optimize_button(const TweakSlice& slice, size_t index);
