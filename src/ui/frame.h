#pragma once
// One frame of the window: the app core takes its jobs' results and reads the frame's input, the
// views draw the top bar, the footer and the selected tab from their page models and return their
// clicks, and the app core carries the clicks out.
#include "app/app_state.h"

struct FontSet;

void update(AppState& app, const FontSet& fonts);
