#pragma once
// An opened settings file's plan for this PC and its preview: what the file would do, and what
// switching on its tweaks would change, read by the engine's queue.
#include "app/app_state.h"
#include "profile/profile_plan.h"

// What the opened file would do on this PC now, read from the tweaks as they are.
ProfilePlan opened_settings_plan(const AppState& app);

// Asks the engine's queue what switching on the opened file's tweaks would change, unless that is
// known for the plan as it is now; the answer arrives in `take_settings_preview`.
void preview_opened_settings(AppState& app);
void take_settings_preview(AppState& app, const EngineCommand& command, ActionPreview preview);
