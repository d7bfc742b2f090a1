#pragma once
// What the drawn tab asked for in this frame, carried out by the frame after drawing: each view
// only lays out what its plain functions computed and returns its clicks.
#include <optional>

#include "core/result.h"
#include "ui/boost_model.h"
#include "ui/cleanup_view.h"
#include "ui/finals_view.h"
#include "ui/overview_view.h"
#include "ui/startup_view.h"

struct AppState;
struct StartupSlice;

struct TabClicks {
    std::optional<OverviewClicks> overview;
    std::optional<BoostClicks> boost;
    std::optional<CleanupClicks> cleanup;
    std::optional<FinalsClicks> finals;
    std::optional<StartupClicks> startup;
};

void carry_out(AppState& app, const OverviewClicks& clicks);
// A hover that starts on a tweak's title reads its tooltip's lines here (registry values and
// settings that need no process) and asks for the frame that shows them.
void carry_out(AppState& app, const BoostClicks& clicks);
void carry_out(AppState& app, const CleanupClicks& clicks);
void carry_out(AppState& app, const FinalsClicks& clicks);
void carry_out(AppState& app, const StartupClicks& clicks);
// The startup list's own part: the outcome of a switch, for the status line.
std::optional<Outcome> carry_out(StartupSlice& slice, const StartupClicks& clicks);
void carry_out(AppState& app, const TabClicks& clicks);
