/*
 * Keeps the bulk previews in step with the engine by version numbers: take_engine raises the
 * version and marks a preview due, start_previews records which version its job reads, and
 * collect_previews keeps the result only if that version is still current.
 */
#include "tweaks/tweak_slice.h"

#include <utility>

void take_engine(TweakSlice& slice, TweakEngine engine) {
    slice.engine = std::move(engine);
    slice.engine_version++;
    slice.preview_due = slice.shows_previews;
    slice.previews_current = false;
}

void start_previews(TweakSlice& slice, const std::optional<std::string>& game_folder) {
    if (!slice.preview_due || slice.preview_job.in_flight())
        return;  // one being read is read again after it, if the engine changed meanwhile
    slice.preview_due = false;
    slice.preview_version = slice.engine_version;
    (void)slice.preview_job.start(
        [engine = slice.engine, game_folder](JobReporter&) { return preview_bulk_actions(engine, game_folder); });
}

void collect_previews(TweakSlice& slice) {
    std::optional<BulkPreviews> done = slice.preview_job.collect();
    // If version 4 was read but the engine is now at 5, the result is dropped.
    if (done && slice.preview_version == slice.engine_version) {
        slice.previews = std::move(*done);
        slice.previews_current = true;
    }
}
