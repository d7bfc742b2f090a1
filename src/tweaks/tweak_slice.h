#pragma once
// The tweak engine's slice of the application state: the engine as the last command of the change
// queue (changes/queue.h) left it, and the previews of what the bulk buttons would change.
#include <cstddef>
#include <optional>
#include <string>

#include "core/job.h"
#include "tweaks/engine.h"
#include "tweaks/preview.h"

struct TweakSlice {
    explicit TweakSlice(const JobContext& jobs) : preview_job(RestartRule::Ignores, jobs) {}

    TweakEngine engine;
    // What the bulk buttons would change for the engine as it is; read only when `shows_previews`
    // (the window). The previews only read Windows, so they are read beside the queue, on a copy of
    // the engine, and the switches and buttons need not wait for them. A preview of an engine that
    // changed while it was read is dropped and read again.
    BulkPreviews previews;
    bool shows_previews = true;
    Job<BulkPreviews> preview_job;
    bool preview_due = false;    // the engine changed since the previews were last read
    size_t engine_version = 0;   // counts the engines taken from commands
    size_t preview_version = 0;  // the engine version the preview job reads
    bool previews_current = false;  // `previews` are of the engine as it is now
};

// Takes the engine a command of the change queue hands back: the previews are due again.
void take_engine(TweakSlice& slice, TweakEngine engine);

// Starts reading the previews when they are due and none are being read.
void start_previews(TweakSlice& slice, const std::optional<std::string>& game_folder);
// Takes finished previews when they are of the engine as it is now.
void collect_previews(TweakSlice& slice);
