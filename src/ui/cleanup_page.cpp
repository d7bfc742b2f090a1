/*
 * Turns the cleaner's slice and the scanned drives into plain strings and flags that can be drawn
 * as they are. cleanup_page drives it: it pairs categories, selection and measurements by index,
 * then adds the button states, the progress and the report through the small text functions above
 * it. Sizes go through size_text, so rows, button and report round alike. The page keeps a pointer
 * to the texts it was given, so those must outlive it.
 */
#include "ui/cleanup_page.h"

#include <cmath>
#include <cstdio>

#include "clean/cleaner_slice.h"

namespace {

// Each unit is 1024 of the one before, so GIB is 1,073,741,824 bytes.
constexpr std::uint64_t KIB = 1024;
constexpr std::uint64_t MIB = 1024 * KIB;
constexpr std::uint64_t GIB = 1024 * MIB;

CleanupProgress progress_of(const JobProgress& progress, const Texts& texts) {
    // The step is the cleaner's own name for it, which stays English (the history's and the log's).
    CleanupProgress shown{texts.text("cleanup.cleaning", {{"step", progress.text}}), std::nullopt, slow_step(progress.text)};
    // A negative fraction means that no percentage is known. Steps other than the slow one show no
    // bar, even when they report a fraction.
    if (shown.slow_note && progress.fraction >= 0.0)  // DISM's own percentage
        shown.fraction = static_cast<float>(progress.fraction);
    return shown;
}

}  // namespace

std::string size_text(std::uint64_t bytes, const Texts& texts) {
    // KB and MB are rounded to whole numbers, GB keeps two decimals: 1,536 bytes give 2 KB and
    // 1,610,612,736 bytes give 1.50 GB. The cast to double keeps the part that an integer division
    // would drop before the rounding.
    if (bytes < MIB)
        return texts.text("size.kb", {{"number", std::to_string(std::llround(static_cast<double>(bytes) / KIB))}});
    if (bytes < GIB)
        return texts.text("size.mb", {{"number", std::to_string(std::llround(static_cast<double>(bytes) / MIB))}});
    char number[64];
    std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(bytes) / GIB);
    return texts.text("size.gb", {{"number", texts.decimal(number)}});
}

std::string row_size_text(const std::optional<Measurement>& measurement, bool measuring, const Texts& texts) {
    // Two kinds of absence differ here: no measurement at all gives the measuring text or a blank,
    // while a measurement without bytes gives the text for sizes that Windows measures.
    if (!measurement)
        return measuring ? texts.text("cleanup.measuring") : "";
    if (!measurement->bytes)
        return texts.text("cleanup.measured_by_windows");
    return texts.count("cleanup.size_files", measurement->files, {{"size", size_text(*measurement->bytes, texts)}});
}

std::uint64_t selected_total(const std::vector<bool>& selected,
                             const std::optional<std::vector<Measurement>>& measurement) {
    std::uint64_t total = 0;
    if (!measurement)
        return total;
    // Stops at the shorter of the two lists. A selected category without a size adds nothing: 300
    // MiB, unknown and 200 MiB, all selected, total 500 MiB.
    for (size_t i = 0; i < selected.size() && i < measurement->size(); i++)
        if (selected[i] && (*measurement)[i].bytes)
            total += *(*measurement)[i].bytes;
    return total;
}

std::string clean_button_label(std::uint64_t total, const Texts& texts) {
    return texts.text("cleanup.clean_selected", {{"size", size_text(total, texts)}});
}

std::string freed_total_text(const std::vector<CleanReport>& report, const Texts& texts) {
    std::uint64_t freed = 0;
    // An unknown size counts as 0, so the total covers the known ones only.
    for (const CleanReport& line : report)
        freed += line.freed.value_or(0);
    return texts.text("cleanup.freed", {{"size", size_text(freed, texts)}});
}

std::string report_line(const CleanReport& line, const Texts& texts) {
    std::string text = line.freed ? line.title + ": " + size_text(*line.freed, texts) : line.title;
    // The finished line, with its size if there is one, becomes a parameter of the in-use text, so
    // this has to come last.
    if (line.in_use > 0)
        text = texts.count("cleanup.in_use", line.in_use, {{"line", text}});
    return text;
}

bool slow_step(const std::string& current) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It compares the English step name, so a renamed or translated step would lose both its
    // note and its bar.
    return current.rfind("Old Windows Update", 0) == 0;
}

std::string windows_drive_text(char letter, double free_gib, double total_gib, const Texts& texts) {
    return texts.text("cleanup.drive", {{"letter", std::string(1, letter)},
                                        {"free", std::to_string(std::llround(free_gib))},
                                        {"total", std::to_string(std::llround(total_gib))}});
}

std::optional<std::string> windows_drive_line(const std::vector<DiskInfo>& disks, const Texts& texts) {
    if (disks.empty())
        return std::nullopt;
    // Only the first disk is looked at. If it carries neither Windows label, there is no line,
    // even if other disks follow.
    const DiskInfo& first = disks.front();
    if (first.label != WINDOWS_DRIVE && first.label != WINDOWS_AND_GAME_DRIVE)
        return std::nullopt;
    return windows_drive_text(first.letter, first.free_gb, first.total_gb, texts);
}


CleanupPage cleanup_page(const CleanerSlice& slice, const std::vector<DiskInfo>& disks, const Texts& texts) {
    CleanupPage page;
    page.texts = &texts;
    page.windows_drive = windows_drive_line(disks, texts);  // the frame hands in the drives read again after every run
    const bool is_measuring = measuring(slice);
    for (size_t i = 0; i < slice.categories.size(); i++) {
        std::optional<Measurement> measured;
        // A category past the end of the measurements counts as not measured, and one past the end
        // of the selection as not selected.
        if (slice.measurement && i < slice.measurement->size())
            measured = (*slice.measurement)[i];
        page.rows.push_back({slice.categories[i].title, slice.categories[i].description,
                             row_size_text(measured, is_measuring, texts), i < slice.selected.size() && slice.selected[i]});
    }
    page.controls = cleanup_controls(slice);
    page.confirm = slice.confirm;
    page.held_for_update = slice.run.held_for_update();
    page.clean_label = clean_button_label(selected_total(slice.selected, slice.measurement), texts);
    if (cleaning(slice))
        page.progress = progress_of(slice.run.progress(), texts);
    const std::vector<CleanReport> report = shown_report(slice);  // grows while the run goes on
    if (!report.empty()) {
        page.freed = freed_total_text(report, texts);
        for (const CleanReport& line : report)
            page.report.push_back({report_line(line, texts), line.error.value_or("")});
    }
    return page;
}
