#pragma once
// The app core carries out what a frame's views asked for, after the whole frame is drawn: each
// view only lays out what its page model computed and returns its clicks (app/clicks.h).
#include <optional>

#include "app/app_state.h"
#include "app/clicks.h"
#include "core/result.h"
#include "sysfacts/live_readings.h"

void carry_out(AppState& app, const TopBarClicks& clicks);
void carry_out(AppState& app, const OverviewClicks& clicks);
// A hover that starts on a tweak's title reads its tooltip's lines here (registry values and
// settings that need no process) and asks for the frame that shows them.
void carry_out(AppState& app, const BoostClicks& clicks);
void carry_out(AppState& app, const CleanupClicks& clicks);
void carry_out(AppState& app, const FinalsClicks& clicks);
void carry_out(AppState& app, const StartupClicks& clicks);
void carry_out(AppState& app, const HistoryClicks& clicks);
void carry_out(AppState& app, const TabClicks& clicks);

// The Windows settings page a check row's button opens.
const char* check_action_target(CheckAction action);

// What a frame draws from besides the application state, read by the app core before drawing so
// that no view reads Windows or the clock.
struct FrameInput {
    double now = 0.0;      // the monotonic time of this frame
    std::optional<LiveReadings> live;  // the Overview's live facts, read fresh each frame it shows
};

// Before drawing: asks for the updater's timed frames and takes the finished jobs' results.
void begin_frame(AppState& app);
// The frame's input for the selected tab. The frame reads it once the top bar's clicks are carried
// out, so that a tab button's tab shows in the same frame.
FrameInput read_frame_input(const AppState& app);
// After drawing: carries out the tab's clicks and ends an old status line.
void end_frame(AppState& app, const TabClicks& clicks, const FrameInput& input);
