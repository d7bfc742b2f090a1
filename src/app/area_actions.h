#pragma once
// What the app core does for the areas that are not the tweak engine: the tabs' selection actions,
// the Overview's "Scan again" and the update check (the hand-over of finished jobs is app/hand_over.h).
#include <optional>

#include "app/app_state.h"

// The Overview's "Scan again": the tweaks, the readiness checks, the startup list and the PC
// facts are read again (a running probe is not started twice), then "Scan finished". The tweaks
// and the checks run as a command of the engine job (after a running one, never dropped); the
// status line follows when the job is collected.
void scan_again(AppState& app);

// Selects a tab and runs its selection action (also when it is already selected): the Clean up
// tab measures, the Startup apps tab reads the list again, THE FINALS tab looks for the game's
// files again, and the Overview and THE FINALS tab read the anti-cheat checks again.
void select_tab(AppState& app, Tab tab);

// "Check for updates": the updater checks at its next pause.
void check_for_updates(AppState& app);

// The free space of a drive, for the cleaning run's DISM step.
std::optional<double> drive_free_gib(char letter);
