#pragma once
// What the Startup apps tab shows for each item, computed from the entries without drawing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "startup/startup_entry.h"
#include "changes/queue.h"
#include "ui/style.h"

inline constexpr size_t COMMAND_PREVIEW_CHARS = 140;

struct StartupRow {
    std::string name;
    std::string source;
    std::optional<std::string> hint;
    Tone hint_tone = Tone::Plain;  // green for "keep on" advice, blue otherwise
    std::string command;           // cut to its first COMMAND_PREVIEW_CHARS characters
    bool enabled = false;          // the switch's position: the item's, or the one asked for while it works
    bool switch_enabled = true;    // takes a click: no startup switch works (they change one at a time)
};
StartupRow startup_row(const StartupEntry& entry);
// The rows with the switches' state taken from the engine's queue, which runs the startup switches.
std::vector<StartupRow> startup_rows(const std::vector<StartupEntry>& entries, const ChangeQueue& queue);
