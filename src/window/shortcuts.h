#pragma once
// The window's own keys, which the window takes before Dear ImGui sees them.

enum class Shortcut { None, NextTab, PreviousTab, NextControl, PreviousControl, TextLarger, TextSmaller, TextNormal };

// The shortcut a key press makes; `key` is a Windows virtual-key code.
Shortcut shortcut_for(unsigned key, bool ctrl, bool shift, bool alt);
