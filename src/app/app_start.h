#pragma once
// The app core's start: what is read at once, and what starts once the window shows.
#include "app/app_state.h"

// Builds the application state. Cannot fail: every reading that fails becomes a value. Reads only
// what needs no process and takes a few milliseconds.
AppState create_app_state(const CreationContext& context);
// What takes longer or starts processes (the first scan of the tweaks, the probe, the updater) is
// started once the window has shown its first frame, so that none holds the window back. The probe
// starts when the first scan is handed over (`collect_tweak_jobs`).
void start_background_readings(AppState& app, const CreationContext& context);
