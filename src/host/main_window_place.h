#pragma once
// The window's place on the monitors: where it opens, how small it may get, fitting it again when
// the DPI, the monitor or the screen changes, and remembering it for the next start.
#include <windows.h>

#include "window/window_prefs.h"

// The outer size the window may be dragged down to on its monitor.
SIZE window_minimum_size(HWND hwnd, DWORD style);

// Puts the window at its remembered place when that is still on a monitor, otherwise at its first
// place on the monitor it was created on.
void place_window(HWND hwnd, DWORD style, const WindowPrefs& prefs);

// Moves `wanted` (a place Windows suggests after a DPI change) into the work area it lies on.
void move_window_fitted(HWND hwnd, const RECT& wanted);

// Fits the window into its monitor's work area again (the screen's size or taskbar changed).
void refit_window(HWND hwnd);

// Notes what to remember of the window: its normal place and whether it is maximised.
void note_window_place(HWND hwnd, WindowPrefs& prefs);
