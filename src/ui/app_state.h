#pragma once
// The one application object behind the window: the shell's own fields and one slice per area.
// Each slice owns its data and its jobs; adding an area means one more line here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clean/cleaner_slice.h"
#include "core/job.h"
#include "core/redraw.h"
#include "game/game_slice.h"
#include "sysfacts/pc_facts_slice.h"
#include "startup/startup_slice.h"
#include "ui/boost_model.h"
#include "tweaks/tweak_slice.h"
#include "ui/fonts.h"
#include "ui/status_line.h"
#include "ui/tabs.h"
#include "updater/updater_slice.h"

// What the window hands to the app creator.
struct CreationContext {
    std::vector<std::string> args;          // the command line, program path first
    std::shared_ptr<RedrawSignal> redraw;   // thread-safe redraw requests on the window
    const FontSet* fonts = nullptr;         // rebuilt in place when the DPI changes
    bool check_for_updates = false;         // the window starts the updater; tests leave it off
};

struct AppState {
    explicit AppState(JobContext context) : jobs(std::move(context)) {}

    JobContext jobs;  // the busy flag the updater reads and the window's redraw signal
    const FontSet* fonts = nullptr;

    // The areas.
    GameSlice game;
    TweakSlice tweaks{jobs};
    PcFactsSlice pc_facts{jobs};
    CleanerSlice cleaner{jobs};
    StartupSlice startup;
    UpdaterSlice updater;

    // The shell.
    Tab selected_tab = Tab::Overview;
    std::optional<StatusLine> status;
    bool is_admin = false;
    bool just_updated = false;
    TweakTooltip tweak_tooltip;  // the Boost tab's hover
};

// Builds the application state and sets the visual style on the current GUI context. Cannot fail:
// every reading that fails becomes a value.
AppState create_app_state(const CreationContext& context);
// What takes longer or starts processes (the first scan of the tweaks, the probe, the updater) is
// started once the window has shown its first frame, so that none holds the window back. The probe
// starts when the first scan is handed over (`collect_tweak_jobs`).
void start_background_readings(AppState& app, const CreationContext& context);

// Replaces the footer's message; it shows for 6 seconds from now. It also goes to the debug
// output, after one of these prefixes, so that a debug-output viewer shows what the footer said.
inline constexpr const char* STATUS_TRACE_PREFIX = "ZintraBoost status: ";
inline constexpr const char* STATUS_FAILED_TRACE_PREFIX = "ZintraBoost status: failed: ";
void set_status(AppState& app, std::string text, bool ok);
void set_status(AppState& app, const Outcome& outcome);

// Says on the status line, after `prefix`, why a job the user asked for did not start: no thread,
// or the updater is restarting the program. Nothing for a job that started or already runs.
void report_not_started(AppState& app, JobStart started, const std::string& prefix);

// The Overview's "Scan again": the tweaks, the readiness checks, the startup list and the PC
// facts are read again (a running probe is not started twice), then "Scan finished". The tweaks
// and the checks run as a command of the engine job (after a running one, never dropped); the
// status line follows when the frame collects it.
void scan_again(AppState& app);

// Selects a tab and runs its selection action (also when it is already selected).
void select_tab(AppState& app, Tab tab);

// After a cleaning run the drive's free space has changed: the PC facts are read again here.
void rescan_pc_facts_after_clean(AppState& app);

// The free space of a drive for the cleaning run's DISM step.
std::optional<double> drive_free_gib(char letter);

// Whether the amber restart notice shows.
bool restart_pending(const AppState& app);

// One frame: take job results, draw the top bar, the footer and the selected tab.
void update(AppState& app);
