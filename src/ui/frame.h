#pragma once
// One frame of the window: the app core takes its jobs' results and reads the frame's input, the
// views draw the top bar, the footer and the selected tab from their page models and return their
// clicks, and the app core carries the clicks out.
#include "app/app_state.h"

struct FontSet;

// `focus_step`: +1 for Tab, -1 for Shift+Tab, 0 when neither was pressed since the last frame.
void update(AppState& app, const FontSet& fonts, int focus_step = 0);
