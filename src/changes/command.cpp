#include "changes/command.h"

#include "game/locator.h"
#include "startup/startup_entries.h"
#include "tweaks/apply_revert.h"
#include "tweaks/switch_words.h"
#include "changes/restore_point.h"

EngineCommand switch_command(size_t index, bool on) {
    return EngineCommand{CommandKind::Switch, index, on};
}

EngineCommand startup_switch_command(size_t row, const StartupEntry& item, bool on) {
    EngineCommand command{CommandKind::StartupSwitch, row, on};
    command.startup_item = item;
    return command;
}

EngineCommand apply_listed_command(std::vector<size_t> on, std::vector<size_t> off,
                                   std::vector<StartupEntry> startup_off) {
    EngineCommand command{CommandKind::ApplyListed};
    command.tweaks = std::move(on);
    command.tweaks_off = std::move(off);
    command.startup_off = std::move(startup_off);
    return command;
}

EngineCommand apply_recommended_command(std::vector<size_t> selected) {
    EngineCommand command{CommandKind::ApplyRecommended};
    command.tweaks = std::move(selected);
    return command;
}

namespace {

// A startup item's failed switch as the status line names it: "{name}: {error}".
std::string named(const StartupSwitched& done) {
    const std::string prefix = done.item.name + ": ";
    return done.outcome.text.compare(0, prefix.size(), prefix) == 0 ? done.outcome.text : prefix + done.outcome.text;
}

StartupSwitched switch_startup(StartupEntry item, bool on) {
    const Outcome outcome = set_startup_enabled(item, on);
    return StartupSwitched{std::move(item), outcome};
}

}  // namespace

bool is_bulk(CommandKind kind) {
    return kind == CommandKind::ApplyRecommended || kind == CommandKind::RevertAll ||
           kind == CommandKind::SwitchOnAgain || kind == CommandKind::ApplyListed;
}

bool changes_windows(const EngineCommand& command) {
    switch (command.kind) {
    case CommandKind::Switch:
    case CommandKind::ApplyRecommended:
    case CommandKind::RevertAll:
    case CommandKind::SwitchOnAgain:
    case CommandKind::RestorePoint:
    case CommandKind::StartupSwitch:
    case CommandKind::ApplyListed:
        return true;
    case CommandKind::FirstScan:
    case CommandKind::PreviewListed:
    case CommandKind::ScanAgain:
    case CommandKind::UseFolder:
    case CommandKind::SearchAgain:
    case CommandKind::CheckAgain:
        return false;
    }
    return true;  // an unknown command errs on the side of waiting
}

bool waits_its_turn(CommandKind kind, CommandKind running) {
    return !changes_windows(EngineCommand{kind}) || kind == CommandKind::StartupSwitch ||
           running == CommandKind::RestorePoint;
}

EngineResult run_engine_command(const EngineCommand& command, TweakEngine engine,
                                const std::optional<std::string>& game_folder, const BulkProgress& progress,
                                const ChangeSink& sink) {
    EngineResult result;
    result.command = command;
    const SwitchTold told = [&](const TweakChange& change) {
        result.changes.push_back(change);
        if (sink && change.index < engine.catalog.size())
            sink(MadeChange{command.kind, &engine.catalog[change.index], &result.changes.back()});
    };
    const auto switch_item = [&](const StartupEntry& item, bool on) {
        result.startup_items.push_back(switch_startup(item, on));
        if (sink)
            sink(MadeChange{command.kind, nullptr, nullptr, &result.startup_items.back()});
    };
    switch (command.kind) {
    case CommandKind::FirstScan:
        engine = load_tweak_engine(game_folder);  // no status line: nothing was asked for
        break;
    case CommandKind::Switch: {
        std::string values;
        result.outcome = set_tweak_worded(engine, command.index, command.on, game_folder, values);
        told(TweakChange{command.index, command.on, result.outcome->ok, result.outcome->text, values});
        break;
    }
    case CommandKind::ApplyRecommended:
        result.outcome = command.tweaks.empty()
                             ? apply_recommended(engine, game_folder, progress, told)
                             : apply_listed(engine, command.tweaks, ALL_RECOMMENDED_ON, game_folder, progress, told);
        break;
    case CommandKind::RevertAll:
        result.outcome = revert_all(engine, game_folder, progress, told);
        break;
    case CommandKind::SwitchOnAgain:
        result.outcome = switch_on_again(engine, game_folder, progress, told);
        break;
    case CommandKind::ApplyListed:
        result.outcome = apply_settings(engine, command.tweaks, command.tweaks_off, SETTINGS_APPLIED, game_folder,
                                        progress, told);
        for (const StartupEntry& item : command.startup_off)
            result.startup_items.push_back(switch_startup(item, false));
        for (const StartupSwitched& done : result.startup_items)  // each failed item is named too
            if (!done.outcome.ok)
                result.outcome = Outcome{false, (result.outcome->ok ? "" : result.outcome->text + " ") + named(done)};
        break;
    case CommandKind::ScanAgain:
        rescan(engine, game_folder);
        result.readiness = check_readiness();
        result.outcome = Outcome{true, SCAN_FINISHED};
        break;
    case CommandKind::UseFolder:
        rescan(engine, game_folder);
        result.outcome = Outcome{true, GAME_FOLDER_SAVED};
        break;
    case CommandKind::SearchAgain: {
        const std::optional<std::string> found = locate_game();
        rescan(engine, found);
        result.found_folder = found;
        result.outcome = found ? Outcome{true, GAME_FOUND} : Outcome{false, GAME_STILL_NOT_FOUND};
        break;
    }
    case CommandKind::CheckAgain:
        result.readiness = check_readiness();
        return result;  // the engine is left as it is
    case CommandKind::PreviewListed:
        result.listed_preview = preview_apply_listed(engine, command.tweaks, game_folder);
        return result;  // nothing changed
    case CommandKind::RestorePoint: {
        Outcome made = create_restore_point();
        if (!made.ok)
            made.text = RESTORE_POINT_FAILED + made.text;
        result.outcome = made;
        if (sink)
            sink(MadeChange{command.kind, nullptr, nullptr, nullptr, &made});
        return result;  // Windows' restore point changes no tweak
    }
    case CommandKind::StartupSwitch: {
        if (!command.startup_item) {
            result.outcome = Outcome{false, UNKNOWN_COMMAND};  // a caller's slip: nothing to switch
            return result;
        }
        switch_item(*command.startup_item, command.on);
        result.outcome = result.startup_items.back().outcome;
        return result;  // no tweak changes
    }
    default:
        result.outcome = Outcome{false, UNKNOWN_COMMAND};
        return result;
    }
    result.engine = std::move(engine);
    return result;
}
