#include "tweaks/tweak_slice.h"

#include <algorithm>

namespace {

const char* bulk_verb(CommandKind kind) {
    switch (kind) {
    case CommandKind::ApplyRecommended: return "Applying ";
    case CommandKind::SwitchOnAgain: return "Switching on ";
    case CommandKind::ApplyListed: return "Applying ";
    default: return "Reverting ";
    }
}

std::string bulk_step_text(CommandKind kind, size_t step, size_t steps, const Tweak& tweak) {
    return bulk_verb(kind) + std::to_string(step) + " of " + std::to_string(steps) + ": " + tweak.title;
}

// A command whose work threw: its outcome says so, and the engine is left as it was.
EngineResult failed_command(const EngineCommand& command, const std::string& text) {
    EngineResult result;
    result.command = command;
    result.outcome = Outcome{false, text};
    return result;
}

CommandStart start_command(TweakSlice& slice, EngineCommand command, const std::optional<std::string>& game_folder) {
    const JobStart started = slice.commands.start(
        [command, engine = slice.engine, game_folder, sink = slice.change_sink](JobReporter& reporter) mutable {
            const BulkProgress progress = [&reporter, kind = command.kind](size_t step, size_t steps, const Tweak& tweak) {
                reporter.step(static_cast<int>(step), static_cast<int>(steps), bulk_step_text(kind, step, steps, tweak));
            };
            return run_engine_command(command, std::move(engine), game_folder, progress, sink);
        },
        changes_windows(command), [command](const std::string& text) { return failed_command(command, text); });
    if (started == JobStart::NoThread)
        return CommandStart::NoThread;
    if (started == JobStart::RestartClaimed)
        return CommandStart::RestartClaimed;
    if (started == JobStart::AlreadyRunning)
        return CommandStart::Refused;
    slice.running = command;
    return CommandStart::Started;
}

bool change_waiting(const TweakSlice& slice) {
    return std::any_of(slice.queued.begin(), slice.queued.end(),
                       [](const EngineCommand& waiting) { return changes_windows(waiting); });
}

}  // namespace

bool switches_enabled(const TweakSlice& slice) {
    if (held_for_update(slice))
        return false;
    if (!slice.commands.in_flight())
        return true;
    // While the restore point is made, one change may be asked for: it waits for it.
    return slice.running.kind == CommandKind::RestorePoint && !change_waiting(slice);
}

bool held_for_update(const TweakSlice& slice) {
    return slice.commands.held_for_update();
}

CommandStart request_command(TweakSlice& slice, const EngineCommand& command,
                             const std::optional<std::string>& game_folder) {
    if (!slice.commands.in_flight())
        return start_command(slice, command, game_folder);
    if (!waits_its_turn(command.kind, slice.running.kind))
        return CommandStart::Refused;
    if (command.kind == CommandKind::StartupSwitch) {
        if (!startup_switches_enabled(slice))
            return CommandStart::Refused;  // one at a time: the startup switches are disabled meanwhile
        slice.queued.push_back(command);
        return CommandStart::Queued;
    }
    if (changes_windows(command) && change_waiting(slice))
        return CommandStart::Refused;  // one change waits for the restore point; its buttons are disabled meanwhile
    auto waiting = std::find_if(slice.queued.begin(), slice.queued.end(),
                                [&](const EngineCommand& queued) { return queued.kind == command.kind; });
    if (waiting == slice.queued.end())
        slice.queued.push_back(command);
    else if (command.kind == CommandKind::PreviewListed)
        *waiting = command;  // the newer list is the one to preview
    return CommandStart::Queued;
}

CommandResults collect_tweak_results(TweakSlice& slice) {
    CommandResults results;
    if (std::optional<EngineResult> done = slice.commands.collect()) {
        results.finished = done->command.kind;
        if (done->command.kind == CommandKind::FirstScan)
            slice.first_scan_pending = false;
        if (done->engine) {
            slice.engine = std::move(*done->engine);
            slice.engine_version++;
            slice.preview_due = slice.shows_previews;
            slice.previews_current = false;
        }
        if (done->outcome)
            results.outcomes.push_back(*done->outcome);
        results.readiness = done->readiness;
        results.found_folder = done->found_folder;
        results.startup_items = std::move(done->startup_items);
        results.changes = std::move(done->changes);
        if (done->listed_preview) {
            results.previewed_listed = done->command;
            results.listed_preview = std::move(done->listed_preview);
        }
    }
    return results;
}

CommandStart start_queued_command(TweakSlice& slice, const std::optional<std::string>& game_folder) {
    if (slice.commands.in_flight() || slice.queued.empty())
        return CommandStart::Refused;
    const EngineCommand next = slice.queued.front();
    slice.queued.pop_front();
    return start_command(slice, next, game_folder);
}

bool command_working(const TweakSlice& slice, CommandKind kind) {
    if (slice.commands.in_flight() && slice.running.kind == kind)
        return true;
    return std::any_of(slice.queued.begin(), slice.queued.end(),
                       [kind](const EngineCommand& waiting) { return waiting.kind == kind; });
}

bool first_scan_pending(const TweakSlice& slice) {
    return slice.first_scan_pending;
}

bool waits_for_restore_point(const TweakSlice& slice, CommandKind kind) {
    if (!slice.commands.in_flight() || slice.running.kind != CommandKind::RestorePoint)
        return false;
    return std::any_of(slice.queued.begin(), slice.queued.end(),
                       [kind](const EngineCommand& waiting) { return waiting.kind == kind; });
}

std::optional<EngineCommand> working_switch(const TweakSlice& slice, CommandKind kind) {
    if (slice.commands.in_flight() && slice.running.kind == kind)
        return slice.running;
    for (const EngineCommand& waiting : slice.queued)
        if (waiting.kind == kind)
            return waiting;
    return std::nullopt;
}

bool startup_switches_enabled(const TweakSlice& slice) {
    return !held_for_update(slice) && !working_switch(slice, CommandKind::StartupSwitch);
}

std::optional<size_t> switching_tweak(const TweakSlice& slice) {
    if (const std::optional<EngineCommand> working = working_switch(slice))
        return working->index;
    return std::nullopt;
}

std::optional<std::string> bulk_step(const TweakSlice& slice, CommandKind kind) {
    if (!slice.commands.in_flight() || slice.running.kind != kind)
        return std::nullopt;
    std::string text = slice.commands.progress().text;
    if (text.empty())
        return std::nullopt;
    return text;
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
    if (done && slice.preview_version == slice.engine_version) {
        slice.previews = std::move(*done);
        slice.previews_current = true;
    }
}
