#pragma once
// What the Startup apps tab shows for each item, computed from the entries without drawing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "startup/startup_entry.h"
#include "ui/style.h"

inline constexpr size_t COMMAND_PREVIEW_CHARS = 140;

struct StartupRow {
    std::string name;
    std::string source;
    std::optional<std::string> hint;
    Tone hint_tone = Tone::Plain;  // green for "keep on" advice, blue otherwise
    std::string command;           // cut to its first COMMAND_PREVIEW_CHARS characters
    bool enabled = false;
};
StartupRow startup_row(const StartupEntry& entry);
std::vector<StartupRow> startup_rows(const std::vector<StartupEntry>& entries);
