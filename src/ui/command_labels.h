#pragma once
// The buttons that ask the engine job for a command show while it runs or waits for its turn that
// they are working: their label says what they do, and they take no second click meanwhile.
#include <optional>
#include <string>

#include "changes/queue.h"

// On the button or switch of a change asked for while the restore point is made.
inline constexpr const char* WAITING_FOR_RESTORE_POINT = "Waiting for the restore point...";

struct CommandButton {
    std::string label;  // with a "###" id that stays the same in both looks
    bool enabled = true;
};

// `label` at rest; the working text of `kind` ("Scanning...", "Searching...") while it works.
CommandButton command_button(const ChangeQueue& queue, CommandKind kind, const std::string& label);

// The Overview's "Optimize" of one tweak: "Optimizing..." while that tweak's switch works; like the
// switches, disabled while any command runs.
CommandButton optimize_button(const ChangeQueue& queue, size_t index);

// What a bulk button shows in place of its label while its action works: "Waiting for the restore
// point..." while it waits, then its step ("Applying 7 of 18: {title}"); nothing at rest.
std::optional<std::string> bulk_working_label(const ChangeQueue& queue, CommandKind kind);
