#include "tweaks/tweak_slice.h"

#include "tweaks/bulk.h"

namespace {

const char* bulk_verb(BulkKind kind) {
    switch (kind) {
    case BulkKind::ApplyRecommended: return "Applying ";
    case BulkKind::RevertAll: return "Reverting ";
    case BulkKind::SwitchOnAgain: return "Switching on ";
    }
    return "";
}

std::string bulk_step_text(BulkKind kind, size_t step, size_t steps, const Tweak& tweak) {
    return bulk_verb(kind) + std::to_string(step) + " of " + std::to_string(steps) + ": " + tweak.title;
}

Outcome run_bulk(BulkKind kind, TweakEngine& engine, const std::optional<std::string>& game_folder,
                 const BulkProgress& progress) {
    switch (kind) {
    case BulkKind::ApplyRecommended: return apply_recommended(engine, game_folder, progress);
    case BulkKind::RevertAll: return revert_all(engine, game_folder, progress);
    case BulkKind::SwitchOnAgain: return switch_on_again(engine, game_folder, progress);
    }
    return {false, ""};
}

}  // namespace

std::optional<std::string> bulk_step(const TweakSlice& slice, BulkKind kind) {
    if (!slice.bulk.running() || slice.bulk_kind != kind)
        return std::nullopt;
    std::string text = slice.bulk.progress().text;
    if (text.empty())
        return std::nullopt;
    return text;
}

bool switches_enabled(const TweakSlice& slice) {
    return !slice.bulk.running();
}

Outcome switch_tweak(TweakSlice& slice, size_t index, bool on, const std::optional<std::string>& game_folder) {
    if (!switches_enabled(slice))
        return {false, "Wait until the running action is done."};
    return set_tweak(slice.engine, index, on, game_folder);
}

JobStart start_bulk(TweakSlice& slice, BulkKind kind, const std::optional<std::string>& game_folder) {
    if (slice.bulk.running())
        return JobStart::AlreadyRunning;
    const JobStart started = slice.bulk.start([engine = slice.engine, kind, game_folder](JobReporter& reporter) mutable {
        const BulkProgress progress = [&reporter, kind](size_t step, size_t steps, const Tweak& tweak) {
            reporter.step(static_cast<int>(step), static_cast<int>(steps), bulk_step_text(kind, step, steps, tweak));
        };
        const Outcome summary = run_bulk(kind, engine, game_folder, progress);
        return BulkResult{std::move(engine), summary};
    });
    if (started == JobStart::Started)
        slice.bulk_kind = kind;
    return started;
}

JobStart start_restore_point(TweakSlice& slice) {
    return slice.restore_point.start([](JobReporter&) { return create_restore_point(); });
}

std::vector<Outcome> collect_tweak_results(TweakSlice& slice) {
    std::vector<Outcome> outcomes;
    if (std::optional<BulkResult> done = slice.bulk.collect()) {
        slice.engine = std::move(done->engine);
        outcomes.push_back(done->summary);
    }
    if (std::optional<Outcome> restore = slice.restore_point.collect()) {
        if (!restore->ok)
            restore->text = RESTORE_POINT_FAILED + restore->text;
        outcomes.push_back(*restore);
    }
    return outcomes;
}

void rescan(TweakSlice& slice, const std::optional<std::string>& game_folder) {
    if (switches_enabled(slice))
        rescan(slice.engine, game_folder);
}
