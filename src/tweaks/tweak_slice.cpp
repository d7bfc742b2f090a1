#include "tweaks/tweak_slice.h"

#include <algorithm>

namespace {

const char* bulk_verb(CommandKind kind) {
    switch (kind) {
    case CommandKind::ApplyRecommended: return "Applying ";
    case CommandKind::SwitchOnAgain: return "Switching on ";
    default: return "Reverting ";
    }
}

std::string bulk_step_text(CommandKind kind, size_t step, size_t steps, const Tweak& tweak) {
    return bulk_verb(kind) + std::to_string(step) + " of " + std::to_string(steps) + ": " + tweak.title;
}

CommandKind bulk_kind(BulkKind kind) {
    return bulk_command(kind).kind;
}

CommandStart start_command(TweakSlice& slice, const EngineCommand& command,
                           const std::optional<std::string>& game_folder) {
    const JobStart started = slice.commands.start(
        [command, engine = slice.engine, game_folder](JobReporter& reporter) mutable {
            const BulkProgress progress = [&reporter, kind = command.kind](size_t step, size_t steps, const Tweak& tweak) {
                reporter.step(static_cast<int>(step), static_cast<int>(steps), bulk_step_text(kind, step, steps, tweak));
            };
            return run_engine_command(command, std::move(engine), game_folder, progress);
        },
        changes_windows(command));
    if (started == JobStart::NoThread)
        return CommandStart::NoThread;
    if (started == JobStart::RestartClaimed)
        return CommandStart::RestartClaimed;
    if (started == JobStart::AlreadyRunning)
        return CommandStart::Refused;
    slice.running = command;
    return CommandStart::Started;
}

}  // namespace

bool switches_enabled(const TweakSlice& slice) {
    return !slice.commands.running() && !held_for_update(slice);
}

bool held_for_update(const TweakSlice& slice) {
    return slice.commands.held_for_update();
}

CommandStart request_command(TweakSlice& slice, const EngineCommand& command,
                             const std::optional<std::string>& game_folder) {
    if (!slice.commands.running())
        return start_command(slice, command, game_folder);
    if (!waits_its_turn(command.kind))
        return CommandStart::Refused;
    const bool already_waiting = std::any_of(slice.queued.begin(), slice.queued.end(),
                                             [&](const EngineCommand& waiting) { return waiting.kind == command.kind; });
    if (!already_waiting)
        slice.queued.push_back(command);
    return CommandStart::Queued;
}

CommandResults collect_tweak_results(TweakSlice& slice) {
    CommandResults results;
    if (std::optional<EngineResult> done = slice.commands.collect()) {
        if (done->engine)
            slice.engine = std::move(*done->engine);
        if (done->outcome)
            results.outcomes.push_back(*done->outcome);
        results.readiness = done->readiness;
        results.found_folder = done->found_folder;
    }
    if (std::optional<Outcome> restore = slice.restore_point.collect()) {
        if (!restore->ok)
            restore->text = RESTORE_POINT_FAILED + restore->text;
        results.outcomes.push_back(*restore);
    }
    return results;
}

CommandStart start_queued_command(TweakSlice& slice, const std::optional<std::string>& game_folder) {
    if (slice.commands.running() || slice.queued.empty())
        return CommandStart::Refused;
    const EngineCommand next = slice.queued.front();
    slice.queued.pop_front();
    return start_command(slice, next, game_folder);
}

bool command_working(const TweakSlice& slice, CommandKind kind) {
    if (slice.commands.running() && slice.running.kind == kind)
        return true;
    return std::any_of(slice.queued.begin(), slice.queued.end(),
                       [kind](const EngineCommand& waiting) { return waiting.kind == kind; });
}

bool first_scan_pending(const TweakSlice& slice) {
    return slice.engine.catalog.empty();
}

std::optional<size_t> switching_tweak(const TweakSlice& slice) {
    if (slice.commands.running() && slice.running.kind == CommandKind::Switch)
        return slice.running.index;
    return std::nullopt;
}

std::optional<std::string> bulk_step(const TweakSlice& slice, BulkKind kind) {
    if (!slice.commands.running() || slice.running.kind != bulk_kind(kind))
        return std::nullopt;
    std::string text = slice.commands.progress().text;
    if (text.empty())
        return std::nullopt;
    return text;
}

JobStart start_restore_point(TweakSlice& slice) {
    return slice.restore_point.start([](JobReporter&) { return create_restore_point(); });
}
