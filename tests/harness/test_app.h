#pragma once
// The real AppState on the simulated PC, built the way the window builds it.
#include <memory>
#include <string>
#include <vector>

#include "harness/headless_ui.h"
#include "app/app_start.h"
#include "app/area_actions.h"
#include "app/carry_out.h"
#include "app/engine_actions.h"
#include "app/game_folder_actions.h"
#include "app/status.h"
#include "ui/frame.h"

// Creates the application state with the window's style on the UI's context, then waits until the jobs that start with it
// (the first scan, the probe) have left their results and takes them, so that no thread of one test still runs
// when the next one resets the simulated PC.
AppState make_test_app(const HeadlessUi& ui, std::shared_ptr<RedrawSignal> redraw,
                       std::vector<std::string> args = {"ZintraBoost.exe"});

// A tab button's English text, by which the tests find it and name the tab in their messages.
std::string tab_label(Tab tab);

// Waits (at most 20 seconds) until the first scan after start has finished and its engine is taken.
void finish_first_scan(AppState& app);
// Waits (at most 20 seconds) until the probe has finished and its result is taken.
void finish_probe(AppState& app);

// Waits (at most 20 seconds) until the bulk buttons' previews of the engine as it is are read and taken.
void finish_previews(AppState& app);

// Draws frames until the tweak engine's job has no command running or waiting and the frame has
// taken the last result (at most 20 seconds): what a click asked of the engine is then done.
void finish_engine_commands(HeadlessUi& ui, AppState& app);
