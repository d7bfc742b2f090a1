#pragma once
// What the Clean up tab shows, computed from the cleaner's slice and the scanned drives without
// drawing: the rows with their sizes, the buttons, the run's progress and its report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clean/clean_run.h"
#include "clean/cleaner_slice.h"
#include "clean/measure.h"
#include "sysfacts/pc_facts.h"

struct CleanerSlice;

inline constexpr const char* CLEANUP_INTRO =
    "Only junk that Windows itself would also throw away. Files in use are skipped and nothing personal is touched.";
inline constexpr const char* CLEANUP_NEVER_TOUCHED =
    "Never touched: shader caches (deleting them causes stutter in games while they rebuild), Recycle Bin, "
    "Downloads, Windows.old, Prefetch.";
inline constexpr const char* CLEAN_CONFIRM_QUESTION = "Delete the selected files now? This can't be undone.";
inline constexpr const char* CLEAN_YES = "Yes, clean";
inline constexpr const char* CLEAN_CANCEL = "Cancel";
inline constexpr const char* MEASURE_AGAIN = "Measure again";
inline constexpr const char* OPEN_STORAGE_SETTINGS = "Open Windows Storage settings";
inline constexpr const char* SLOW_ON_PURPOSE =
    "This one is slow on purpose (Windows checks every update). You can keep using your PC; closing Zintra Boost is "
    "safe too.";

// A byte count as "N KB", "N MB" or "N.NN GB".
std::string size_text(std::uint64_t bytes);

// The right-hand text of a category's row.
std::string row_size_text(const std::optional<Measurement>& measurement, bool measuring);

// The bytes of every selected category whose measurement has a size.
std::uint64_t selected_total(const std::vector<bool>& selected,
                             const std::optional<std::vector<Measurement>>& measurement);

std::string clean_button_label(std::uint64_t total);

// "Freed {size}" over the lines whose size is known.
std::string freed_total_text(const std::vector<CleanReport>& report);
// "{title}: {size}" ("{title}" alone when the size freed is unknown), with ", N files in use were
// left alone" when some were.
std::string report_line(const CleanReport& line);

// Whether the progress line is the slow DISM step.
bool slow_step(const std::string& current);

// "Windows drive C: 120 GB free of 476 GB".
std::string windows_drive_text(char letter, double free_gib, double total_gib);
// The drive line from the scanned disks: the Windows drive comes first when it could be read;
// nothing when it could not (the game's drive is never shown as the Windows drive).
std::optional<std::string> windows_drive_line(const std::vector<DiskInfo>& disks);

// What the buttons accept this frame.

struct CleanupRow {
    std::string title;
    std::string description;
    std::string size;  // right-aligned; "" for none
    bool selected = false;
};

// The running step: "Cleaning: {step}", DISM's own fraction when it gave one, and whether the
// slow-on-purpose note shows.
struct CleanupProgress {
    std::string line;
    std::optional<float> fraction;
    bool slow_note = false;
};

struct CleanupReportLine {
    std::string text;
    std::string error;  // "" for none
};

struct CleanupPage {
    std::optional<std::string> windows_drive;  // the drive line, when the drive was scanned
    std::vector<CleanupRow> rows;
    CleanupControls controls;
    bool confirm = false;     // the question replaces the clean button
    bool held_for_update = false;  // an update's restart is waiting: no run may start
    std::string clean_label;  // "Clean selected (...)"
    std::optional<CleanupProgress> progress;  // while a run is running
    std::string freed;                        // "Freed ..."; "" while there is no report
    std::vector<CleanupReportLine> report;
};

// `disks`: the scanned drives, the Windows drive first.
CleanupPage cleanup_page(const CleanerSlice& slice, const std::vector<DiskInfo>& disks);
