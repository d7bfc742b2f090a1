#pragma once
// The Boost tab's settings files: "Save these settings...", "Open settings...", and the opened
// file's "Apply these settings" and "Cancel".
#include "app/app_state.h"
#include "app/opened_settings_plan.h"
#include "profile/profile_plan.h"

void save_settings_file(AppState& app);
// Asks for a file and reads it; a refused file goes to the status line and nothing opens.
void open_settings_file(AppState& app);
// Runs the plan as one command of the engine's queue (the command line's --apply runs the same), and
// the file's Clean up categories; the file closes.
void apply_opened_settings(AppState& app);
void close_opened_settings(AppState& app);

inline constexpr const char* SETTINGS_FILE_NAME = "ZintraBoost settings.json";
inline constexpr const char* SETTINGS_SAVED = "Settings saved to ";
inline constexpr const char* SETTINGS_NOT_SAVED = "Could not save the settings: ";
