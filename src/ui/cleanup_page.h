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
#include "i18n/texts.h"
#include "sysfacts/pc_facts.h"

struct CleanerSlice;


// A byte count as "N KB", "N MB" or "N.NN GB".
std::string size_text(std::uint64_t bytes, const Texts& texts = english_texts());

// The right-hand text of a category's row.
std::string row_size_text(const std::optional<Measurement>& measurement, bool measuring, const Texts& texts = english_texts());

// The bytes of every selected category whose measurement has a size.
std::uint64_t selected_total(const std::vector<bool>& selected,
                             const std::optional<std::vector<Measurement>>& measurement);

std::string clean_button_label(std::uint64_t total, const Texts& texts = english_texts());

// "Freed {size}" over the lines whose size is known.
std::string freed_total_text(const std::vector<CleanReport>& report, const Texts& texts = english_texts());
// "{title}: {size}" ("{title}" alone when the size freed is unknown), with ", N files in use were
// left alone" when some were.
std::string report_line(const CleanReport& line, const Texts& texts = english_texts());

// Whether the progress line is the slow DISM step.
bool slow_step(const std::string& current);

// "Windows drive C: 120 GB free of 476 GB".
std::string windows_drive_text(char letter, double free_gib, double total_gib, const Texts& texts = english_texts());
// The drive line from the scanned disks: the Windows drive comes first when it could be read;
// nothing when it could not (the game's drive is never shown as the Windows drive).
std::optional<std::string> windows_drive_line(const std::vector<DiskInfo>& disks, const Texts& texts = english_texts());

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
    const Texts* texts = &english_texts();  // the notes' and buttons' language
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
CleanupPage cleanup_page(const CleanerSlice& slice, const std::vector<DiskInfo>& disks, const Texts& texts = english_texts());
