#pragma once
// The cleaner's slice of the application state: the categories and their selection, the last
// measurement and run report, and its two jobs.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "clean/categories.h"
#include "clean/clean_run.h"
#include "clean/measure.h"
#include "core/job.h"

// A run whose work threw: one line that says so, where the categories' lines would be.
std::vector<CleanReport> failed_run(const std::string& text);

struct CleanerSlice {
    explicit CleanerSlice(const JobContext& jobs)
        : redraw(jobs.redraw), measure(RestartRule::Ignores, jobs), run(RestartRule::Holds, jobs, failed_run) {}

    std::vector<CleanCategory> categories;  // built at start
    std::vector<bool> selected;             // one per category, from selected_by_default
    bool confirm = false;                   // the "delete now?" question is shown
    std::optional<std::vector<Measurement>> measurement;
    std::vector<CleanReport> report;        // the last run's lines, until the next run starts
    bool measure_again = false;             // the running measurement is out of date

    std::shared_ptr<RedrawSignal> redraw;
    Job<std::vector<Measurement>> measure;
    Job<std::vector<CleanReport>, CleanProgress> run;  // holds back an update's restart while it runs
};

// Builds the categories from the environment and selects the default ones.
void init_cleaner(CleanerSlice& slice);

// Selects exactly the categories with these ids (a settings file's Clean up list).
void select_categories(CleanerSlice& slice, const std::vector<std::string>& ids);

bool measuring(const CleanerSlice& slice);
bool cleaning(const CleanerSlice& slice);

// Drops the held measurement and measures every category again in the background.
JobStart start_measure(CleanerSlice& slice);

// When the Clean up tab is selected: measures unless a measurement is held or running.
void on_cleanup_selected(CleanerSlice& slice);

// The free space of a drive in GiB, or nothing when Windows cannot tell.
using FreeSpaceReader = std::function<std::optional<double>(char drive_letter)>;

// Starts the cleaning run on copies of the selected categories (the DISM one last). The old report
// is dropped. Its progress reads "{title}" or "{title}: {DISM progress}"; with DISM's percentage the
// progress also has a fraction. Each finished category's line comes with the progress.
JobStart start_clean(CleanerSlice& slice, FreeSpaceReader free_space);

// The report lines the tab shows: while a run goes on, those of the categories it has finished;
// afterwards the whole report of the last run.
std::vector<CleanReport> shown_report(const CleanerSlice& slice);

// The frame's hand-over, once a frame: a finished measurement is stored; a finished run leaves its
// report and starts a new measurement. True when a run has just finished (the drive facts are then
// out of date).
bool collect_cleaner_results(CleanerSlice& slice);

// Which of the tab's controls take clicks now.
struct CleanupControls {
    bool checkboxes = false;
    bool clean = false;  // "Clean selected" and "Yes, clean"
    bool measure_again = false;
};
CleanupControls cleanup_controls(const CleanerSlice& slice);

// Windows' Storage settings page, which the tab's "Open Windows Storage settings" opens.
inline constexpr const char* STORAGE_SETTINGS_URI = "ms-settings:storagesense";
