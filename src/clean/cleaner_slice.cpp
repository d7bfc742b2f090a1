#include "clean/cleaner_slice.h"

#include <algorithm>

#include "platform/clock.h"

void init_cleaner(CleanerSlice& slice) {
    slice.categories = build_clean_categories();
    slice.selected.clear();
    for (const CleanCategory& category : slice.categories)
        slice.selected.push_back(category.selected_by_default);
}

void select_categories(CleanerSlice& slice, const std::vector<std::string>& ids) {
    // Ids that match no category are ignored, and an empty list deselects everything.
    for (size_t i = 0; i < slice.categories.size() && i < slice.selected.size(); i++)
        slice.selected[i] = std::find(ids.begin(), ids.end(), slice.categories[i].id) != ids.end();
}

bool measuring(const CleanerSlice& slice) {
    return slice.measure.in_flight();
}

bool cleaning(const CleanerSlice& slice) {
    return slice.run.in_flight();
}

JobStart start_measure(CleanerSlice& slice) {
    if (measuring(slice))
        return JobStart::AlreadyRunning;
    slice.measurement.reset();
    return slice.measure.start([categories = slice.categories](JobReporter&) { return measure_all(categories); });
}

void on_cleanup_selected(CleanerSlice& slice) {
    if (!slice.measurement && !measuring(slice))
        (void)start_measure(slice);
}

JobStart start_clean(CleanerSlice& slice, FreeSpaceReader free_space) {
    if (cleaning(slice))
        return JobStart::AlreadyRunning;
    std::vector<CleanCategory> chosen;
    // Relies on selected holding one flag per category, in the same order, as init_cleaner leaves
    // it.
    for (size_t i = 0; i < slice.categories.size(); i++)
        if (slice.selected[i])
            chosen.push_back(slice.categories[i]);
    const JobStart started = slice.run.start(
        [order = clean_order(chosen), free_space = std::move(free_space)](JobReporterOf<CleanProgress>& reporter) {
            CleanRunContext context;
            context.free_gib = free_space;
            context.seconds_now = monotonic_seconds;
            context.progress = [&reporter](const CleanProgress& progress) { reporter.report(progress); };
            return run_clean(order, context);
        });
    // Cleared only on a real start, so a refused one leaves the last report on show.
    if (started == JobStart::Started)
        slice.report.clear();
    return started;
}

std::vector<CleanReport> shown_report(const CleanerSlice& slice) {
    return cleaning(slice) ? slice.run.progress().finished : slice.report;
}

std::vector<CleanReport> failed_run(const std::string& text) {
    return {CleanReport{"Clean up", std::nullopt, 0, text}};
}

bool collect_cleaner_results(CleanerSlice& slice) {
    // Collected before the run: if both jobs end in the same frame, the sizes stored here are
    // dropped again below and a new measurement is asked for.
    if (std::optional<std::vector<Measurement>> measured = slice.measure.collect()) {
        if (slice.measure_again) {  // it began before the last run ended: its sizes are old
            slice.measure_again = false;
            (void)start_measure(slice);
        } else {
            slice.measurement = std::move(*measured);
        }
    }
    std::optional<std::vector<CleanReport>> finished = slice.run.collect();
    if (!finished)
        return false;
    slice.report = std::move(*finished);
    // What is left now: every row shows "measuring..." until the new sizes arrive. A measurement
    // still running from before the run's end is thrown away and repeated.
    slice.measurement.reset();
    if (start_measure(slice) == JobStart::AlreadyRunning)
        slice.measure_again = true;
    return true;
}

CleanupControls cleanup_controls(const CleanerSlice& slice) {
    const bool idle = !cleaning(slice);
    bool any = false;
    for (bool on : slice.selected)
        any = any || on;
    // In field order: checkboxes, clean, measure_again. A running measurement blocks only the last
    // one, so cleaning can start before the sizes are known.
    return CleanupControls{idle, idle && any && !slice.run.held_for_update(), idle && !measuring(slice)};
}
