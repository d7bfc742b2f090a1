#pragma once
// The one application object behind the window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/readiness.h"
#include "tweaks/catalog.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "tweaks/states.h"
#include "ui/fonts.h"
#include "ui/jobs.h"
#include "ui/redraw.h"
#include "ui/status_line.h"
#include "ui/tabs.h"
#include "updater/update_status.h"

// What the window hands to the app creator.
struct CreationContext {
    std::vector<std::string> args;          // the command line, program path first
    std::shared_ptr<RedrawSignal> redraw;   // thread-safe redraw requests on the window
    const FontSet* fonts = nullptr;         // rebuilt in place when the DPI changes
};

struct AppState {
    // The tweak engine.
    std::vector<Tweak> catalog;
    std::vector<TweakState> states;  // index-aligned with the catalog
    double scan_time = 0.0;          // monotonic seconds of the last full scan
    ScanReadings last_scan;          // what that scan read from powercfg, the power mode and Defender
    Backup backup;
    FirstScan first_scan;
    bool dual_ccd_x3d = false;  // read once: the CPU does not change while the program runs

    // The game.
    std::optional<std::string> game_folder;
    std::string game_folder_input;
    Readiness readiness;

    Tab selected_tab = Tab::Overview;
    std::optional<StatusLine> status;
    bool is_admin = false;
    bool just_updated = false;
    bool restart_requested = false;

    // Job guards.
    bool restore_running = false;
    bool measuring = false;
    bool probe_running = false;

    // Shared with background threads.
    std::shared_ptr<ResultSlot<Outcome>> restore_result = std::make_shared<ResultSlot<Outcome>>();
    std::shared_ptr<SharedUpdateStatus> update_status = std::make_shared<SharedUpdateStatus>();
    std::shared_ptr<BusyFlag> busy = std::make_shared<BusyFlag>();
    std::shared_ptr<CheckNowFlag> check_now = std::make_shared<CheckNowFlag>();

    std::shared_ptr<RedrawSignal> redraw;
    const FontSet* fonts = nullptr;
};

// Builds the application state and sets the visual style on the current GUI context. Cannot fail:
// every reading that fails becomes a value.
AppState create_app_state(const CreationContext& context);

// Replaces the footer's message; it shows for 6 seconds from now.
void set_status(AppState& app, std::string text, bool ok);

// Detects every tweak again.
void rescan(AppState& app);

// Selects a tab and runs its selection action (also when it is already selected).
void select_tab(AppState& app, Tab tab);

// Whether the amber restart notice shows.
bool restart_pending(const AppState& app);

// One frame: take job results, draw the top bar, the footer and the selected tab.
void update(AppState& app);
