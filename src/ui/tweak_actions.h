#pragma once
// The tweak engine's actions as the views start them: each leaves its outcome on the status line.
#include <cstddef>

#include "tweaks/tweak_slice.h"

struct AppState;

void switch_tweak(AppState& app, size_t index, bool on);
// "Apply all recommended" and "Optimize the rest", "Revert everything", "Switch them on again": a
// job with progress.
void start_bulk_action(AppState& app, BulkKind kind);
// Starts the restore point job unless one is running.
void start_restore_point(AppState& app);
