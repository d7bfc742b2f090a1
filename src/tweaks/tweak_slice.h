#pragma once
// The tweak engine's slice of the application state: its data and its two jobs, the bulk actions
// and the restore point.
#include <optional>
#include <string>
#include <vector>

#include "core/job.h"
#include "core/result.h"
#include "tweaks/engine.h"

enum class BulkKind { ApplyRecommended, RevertAll, SwitchOnAgain };

// What a finished bulk action hands back: the engine it worked on and its summary.
struct BulkResult {
    TweakEngine engine;
    Outcome summary;
};

struct TweakSlice {
    explicit TweakSlice(const JobContext& jobs)
        : bulk(JobKind::BulkAction, jobs), restore_point(JobKind::RestorePoint, jobs) {}

    TweakEngine engine;
    Job<BulkResult> bulk;  // works on a copy of `engine`; the switches wait while it runs
    BulkKind bulk_kind = BulkKind::ApplyRecommended;
    Job<Outcome> restore_point;
};

// Whether switches and bulk buttons take clicks: not while a bulk action works on the engine.
bool switches_enabled(const TweakSlice& slice);

// Switches one tweak in the calling frame. Refused while a bulk action runs.
Outcome switch_tweak(TweakSlice& slice, size_t index, bool on, const std::optional<std::string>& game_folder);

// Starts a bulk action on a copy of the engine. Its progress reads
// "Applying 7 of 18: {title}", "Reverting 3 of 9: {title}" or "Switching on 1 of 3: {title}".
JobStart start_bulk(TweakSlice& slice, BulkKind kind, const std::optional<std::string>& game_folder);

JobStart start_restore_point(TweakSlice& slice);

// The step a running bulk action of this kind reports ("Applying 7 of 18: {title}"), if one runs
// and has reported; its buttons show it in place of their label.
std::optional<std::string> bulk_step(const TweakSlice& slice, BulkKind kind);

// The frame's hand-over: a finished bulk action replaces the engine; the outcomes to show, in the
// order they finished.
std::vector<Outcome> collect_tweak_results(TweakSlice& slice);

// Detects every tweak again, unless a bulk action is working on the engine.
void rescan(TweakSlice& slice, const std::optional<std::string>& game_folder);

inline constexpr const char* RESTORE_POINT_FAILED = "Restore point failed: ";
