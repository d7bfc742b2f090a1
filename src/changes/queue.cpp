#include "changes/queue.h"

#include <algorithm>

#include "changes/bulk_steps.h"

namespace {

// A command whose work threw: its outcome says so, and the engine is left as it was.
EngineResult failed_command(const EngineCommand& command, const std::string& text) {
    EngineResult result;
    result.command = command;
    result.outcome = Outcome{false, command_row(command.kind()).status_name + text};
    return result;
}

CommandStart start_command(ChangeQueue& queue, EngineCommand command, const TweakEngine& engine,
                           const std::optional<std::string>& game_folder) {
    const JobStart started = queue.commands.start(
        [command, engine, game_folder, sink = queue.change_sink](JobReporter& reporter) mutable {
            const BulkProgress progress = [&reporter, kind = command.kind()](size_t step, size_t steps, const Tweak& tweak) {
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
    queue.running = command;
    return CommandStart::Started;
}

bool change_waiting(const ChangeQueue& queue) {
    return std::any_of(queue.queued.begin(), queue.queued.end(),
                       [](const EngineCommand& waiting) { return changes_windows(waiting); });
}

}  // namespace

bool switches_enabled(const ChangeQueue& queue) {
    if (held_for_update(queue))
        return false;
    if (!queue.commands.in_flight())
        return true;
    // While the restore point is made, one change may be asked for: it waits for it.
    return queue.running.kind() == CommandKind::RestorePoint && !change_waiting(queue);
}

bool held_for_update(const ChangeQueue& queue) {
    return queue.commands.held_for_update();
}

CommandStart request_command(ChangeQueue& queue, const EngineCommand& command, const TweakEngine& engine,
                             const std::optional<std::string>& game_folder) {
    if (!queue.commands.in_flight())
        return start_command(queue, command, engine, game_folder);
    if (!waits_its_turn(command.kind(), queue.running.kind()))
        return CommandStart::Refused;
    if (command.kind() == CommandKind::StartupSwitch) {
        if (!startup_switches_enabled(queue))
            return CommandStart::Refused;  // one at a time: the startup switches are disabled meanwhile
        queue.queued.push_back(command);
        return CommandStart::Queued;
    }
    if (changes_windows(command) && change_waiting(queue))
        return CommandStart::Refused;  // one change waits for the restore point; its buttons are disabled meanwhile
    auto waiting = std::find_if(queue.queued.begin(), queue.queued.end(),
                                [&](const EngineCommand& queued) { return queued.kind() == command.kind(); });
    if (waiting == queue.queued.end())
        queue.queued.push_back(command);
    else if (command.kind() == CommandKind::PreviewListed)
        *waiting = command;  // the newer list is the one to preview
    return CommandStart::Queued;
}

std::optional<EngineResult> collect_command(ChangeQueue& queue) {
    std::optional<EngineResult> done = queue.commands.collect();
    if (done && done->command.kind() == CommandKind::FirstScan)
        queue.first_scan_pending = false;
    return done;
}

CommandStart start_queued_command(ChangeQueue& queue, const TweakEngine& engine,
                                  const std::optional<std::string>& game_folder) {
    if (queue.commands.in_flight() || queue.queued.empty())
        return CommandStart::Refused;
    const EngineCommand next = queue.queued.front();
    queue.queued.pop_front();
    return start_command(queue, next, engine, game_folder);
}

bool command_working(const ChangeQueue& queue, CommandKind kind) {
    if (queue.commands.in_flight() && queue.running.kind() == kind)
        return true;
    return std::any_of(queue.queued.begin(), queue.queued.end(),
                       [kind](const EngineCommand& waiting) { return waiting.kind() == kind; });
}

bool first_scan_pending(const ChangeQueue& queue) {
    return queue.first_scan_pending;
}

bool waits_for_restore_point(const ChangeQueue& queue, CommandKind kind) {
    if (!queue.commands.in_flight() || queue.running.kind() != CommandKind::RestorePoint)
        return false;
    return std::any_of(queue.queued.begin(), queue.queued.end(),
                       [kind](const EngineCommand& waiting) { return waiting.kind() == kind; });
}

std::optional<EngineCommand> working_switch(const ChangeQueue& queue, CommandKind kind) {
    if (queue.commands.in_flight() && queue.running.kind() == kind)
        return queue.running;
    for (const EngineCommand& waiting : queue.queued)
        if (waiting.kind() == kind)
            return waiting;
    return std::nullopt;
}

bool startup_switches_enabled(const ChangeQueue& queue) {
    return !held_for_update(queue) && !working_switch(queue, CommandKind::StartupSwitch);
}

std::optional<size_t> switching_tweak(const ChangeQueue& queue) {
    if (const std::optional<EngineCommand> working = working_switch(queue))
        if (const cmd::Switch* asked = working->as<cmd::Switch>())
            return asked->index;
    return std::nullopt;
}

std::optional<std::string> bulk_step(const ChangeQueue& queue, CommandKind kind) {
    if (!queue.commands.in_flight() || queue.running.kind() != kind)
        return std::nullopt;
    std::string text = queue.commands.progress().text;
    if (text.empty())
        return std::nullopt;
    return text;
}
