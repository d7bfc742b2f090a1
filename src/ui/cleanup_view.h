#pragma once
// The Clean up tab: the categories with their sizes, the confirmation, the run's progress and its
// report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clean/clean_run.h"
#include "clean/measure.h"
#include "core/job.h"

struct AppState;
struct CleanerSlice;
struct FontSet;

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
inline constexpr const char* STORAGE_SETTINGS_URI = "ms-settings:storagesense";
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

// What the buttons accept this frame.
struct CleanupControls {
    bool checkboxes = false;
    bool clean = false;
    bool measure_again = false;
};
CleanupControls cleanup_controls(const CleanerSlice& slice);

// What the tab shows besides the cleaner's own slice.
struct CleanupInputs {
    const FontSet* fonts = nullptr;
    std::optional<std::string> windows_drive;  // the drive line, when the drive is known
};

// What a frame of the tab asks of the rest of the program.
struct CleanupActions {
    bool start_clean = false;       // "Yes, clean" was clicked
    bool open_storage = false;      // "Open Windows Storage settings" was clicked
};

// Draws the tab (inside the frame's scroll area) and acts on the cleaner's own buttons.
CleanupActions draw_cleanup_view(CleanerSlice& slice, const CleanupInputs& inputs);

// The tab in the frame: draws it and carries out what it asked for.
void draw_cleanup_tab(AppState& app);
