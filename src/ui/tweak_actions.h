#pragma once
// The tweak engine's actions on the application state: each leaves its outcome on the status line.
#include "tweaks/apply_revert.h"

struct AppState;

TweakSession tweak_session(AppState& app);

void switch_tweak(AppState& app, size_t index, bool on);
void apply_all_recommended(AppState& app);
void revert_everything(AppState& app);
// Starts the restore point job unless one is running.
void start_restore_point(AppState& app);
