#pragma once
// The Startup apps tab: a header row with "Refresh", the note, then one framed group per startup
// item with its switch, name, source, hint and command. What a group shows comes from
// startup_page.h; the clicks are carried out by the frame after drawing.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/clicks.h"
#include "ui/startup_page.h"

struct FontSet;
class RedrawSignal;

inline constexpr const char* STARTUP_HEADER =
    "Apps that start with Windows and run in the background while you play. Switching one off works exactly like "
    "Task Manager: nothing is deleted.";
inline constexpr const char* STARTUP_REFRESH = "Refresh";
inline constexpr const char* STARTUP_NOTE =
    "Keep drivers and audio tools (e.g. Realtek, NVIDIA, AMD, your mouse software) on.";
inline constexpr const char* NO_STARTUP_APPS = "No startup apps found.";



// The header row and the note (above the scroll area).
void draw_startup_header(const FontSet& fonts, StartupClicks& clicks);
// The list (inside the scroll area). `redraw` gets asked for frames while a knob moves.
void draw_startup_list(const std::vector<StartupRow>& rows, const FontSet& fonts, RedrawSignal* redraw,
                       StartupClicks& clicks);
