#pragma once
// The one application object: the shell's own fields and one slice per area. Each slice owns its
// data and its jobs; adding an area means one more line here. Nothing in the app core draws: the
// window and the command line both drive it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/status_line.h"
#include "app/tabs.h"
#include "changes/queue.h"
#include "clean/cleaner_slice.h"
#include "core/job.h"
#include "core/redraw.h"
#include "game/game_slice.h"
#include "history/history.h"
#include "history/history_writer.h"
#include "i18n/languages.h"
#include "i18n/texts.h"
#include "profile/profile.h"
#include "startup/startup_slice.h"
#include "sysfacts/pc_facts_slice.h"
#include "tweaks/tweak_slice.h"
#include "updater/updater_slice.h"

// What the program's start hands to the app creator.
struct CreationContext {
    std::vector<std::string> args;          // the command line, program path first
    std::shared_ptr<RedrawSignal> redraw;   // thread-safe redraw requests on the window; none without one
    bool check_for_updates = false;         // the window starts the updater; tests leave it off
    bool reads_pc_facts = true;             // the window shows the PC's facts; a command-line run does not
};

// A settings file opened in the window, shown with what it would do until it is applied or closed.
struct OpenedSettings {
    std::string path;
    Profile profile;
    // What switching on its tweaks would change, and the tweaks that preview was made for (the
    // plan follows every switch made meanwhile, and is previewed again then).
    std::optional<std::vector<size_t>> previewed_on;
    ActionPreview preview;
};

// The tooltip over a tweak's title on the Boost tab: read from Windows once, when the hover starts.
struct TweakTooltip {
    std::optional<size_t> index;
    std::vector<std::string> lines;
    bool sizing = false;  // not drawn yet: a new tooltip sizes itself in its first frame, shows in the next
};

struct AppState {
    explicit AppState(JobContext context) : jobs(std::move(context)) {}

    JobContext jobs;  // the busy flag the updater reads and the window's redraw signal

    // The areas.
    GameSlice game;
    TweakSlice tweaks{jobs};
    ChangeQueue changes{jobs};  // the one queue of every change to Windows, and the engine's detections
    PcFactsSlice pc_facts{jobs};
    CleanerSlice cleaner{jobs};
    StartupSlice startup;
    UpdaterSlice updater;

    // The shell.
    Tab selected_tab = Tab::Overview;
    std::optional<StatusLine> status;
    bool is_admin = false;
    bool just_updated = false;
    TweakTooltip tweak_tooltip;
    std::optional<OpenedSettings> opened_settings;
    // The window shows the PC's facts (the probe follows the first scan); a command-line run does not.
    bool reads_pc_facts = true;
    // Every tweak switch made since the start, in order, as the engine's commands report them.
    ChangeLog changes_made;
    // Every startup item switched since the start, in order.
    std::vector<StartupSwitched> startup_changes_made;
    // The history of changes as the file holds it (read at start), with the events added since.
    std::vector<HistoryEvent> history;
    // Writes every event to the file, the engine job's as each change is made; the frame takes
    // them into `history`.
    std::shared_ptr<HistoryWriter> history_writer = std::make_shared<HistoryWriter>();
    const char* history_source = HISTORY_WINDOW;  // where this run's changes come from
    bool history_unwritten = false;               // the last events could not be written: an amber note
    std::string history_filter;                   // the History tab shows this id's events ("" for all)
    // The window's texts in the language in use; shared with the jobs' results as a plain value.
    std::shared_ptr<const Texts> texts = std::make_shared<const Texts>(english());
    // The language picked needs a font Windows does not have here: English shows, with a line saying why.
    bool language_font_missing = false;
};

// Whether the amber restart notice shows.
bool restart_pending(const AppState& app);
