#pragma once
// The Startup apps tab: a header row with "Refresh", the note, then one framed group per startup
// item with its switch, name, source, hint and command.
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "startup/startup_entry.h"
#include "ui/style.h"

struct StartupSlice;
struct FontSet;
class RedrawSignal;

inline constexpr const char* STARTUP_HEADER =
    "Apps that start with Windows and run in the background while you play. Switching one off works exactly like "
    "Task Manager: nothing is deleted.";
inline constexpr const char* STARTUP_REFRESH = "Refresh";
inline constexpr const char* STARTUP_NOTE =
    "Keep drivers and audio tools (e.g. Realtek, NVIDIA, AMD, your mouse software) on.";
inline constexpr const char* NO_STARTUP_APPS = "No startup apps found.";
inline constexpr size_t COMMAND_PREVIEW_CHARS = 140;

// What one item's group shows, computed without drawing.
struct StartupRow {
    std::string name;
    std::string source;
    std::optional<std::string> hint;
    Tone hint_tone = Tone::Plain;  // green for "keep on" advice, blue otherwise
    std::string command;           // cut to its first COMMAND_PREVIEW_CHARS characters
};

// The first `count` Unicode characters of a UTF-8 text, nothing added.
std::string first_characters(const std::string& text, size_t count);
StartupRow startup_row(const StartupEntry& entry);

// The header row and the note (above the scroll area).
void draw_startup_header(StartupSlice& slice, const FontSet& fonts);
// The list (inside the scroll area). Returns the outcome of a switch used in this frame.
std::optional<Outcome> draw_startup_list(StartupSlice& slice, const FontSet& fonts, RedrawSignal* redraw);
