/*
 * Builds engine commands and runs them. A command is a variant whose index is its kind, and the
 * checks at compile time keep the two in step. run_engine_command visits the payload with
 * CommandWork, which works on the job's own engine copy and fills one EngineResult. Tweak switches
 * pass through tell, which stores each in the result and then hands it to the sink. The bool each
 * overload returns decides whether the engine goes back to the frame.
 */
#include "changes/command.h"

#include <array>
#include <utility>

#include "changes/restore_point.h"
#include "game/locator.h"
#include "startup/startup_entries.h"
#include "tweaks/apply_revert.h"
#include "tweaks/switch_words.h"

namespace {

template <std::size_t... I>
constexpr bool payloads_in_order(std::index_sequence<I...>) {
    // Compares each payload's KIND with its place in the variant; one mismatch makes the whole
    // fold false.
    return ((static_cast<std::size_t>(std::variant_alternative_t<I, CommandPayload>::KIND) == I) && ...);
}
// Counts from LAST_COMMAND_KIND, so that constant must move when a kind is added at the end.
constexpr std::size_t KIND_COUNT = static_cast<std::size_t>(LAST_COMMAND_KIND) + 1;
// One payload per kind, in CommandKind's order, and the unknown command last: a kind without its
// payload, or a payload out of order, does not compile.
static_assert(std::variant_size_v<CommandPayload> == KIND_COUNT + 1, "one payload per CommandKind, then Unknown");
static_assert(payloads_in_order(std::make_index_sequence<KIND_COUNT>{}), "the payloads follow CommandKind's order");
// Unknown sits at index KIND_COUNT, one past the last real kind, so kind() on it gives a number
// that names no command.
static_assert(std::is_same_v<std::variant_alternative_t<KIND_COUNT, CommandPayload>, cmd::Unknown>);

// The payload of each kind with its defaults, by the kind's number.
template <std::size_t... I>
constexpr std::array<CommandPayload (*)(), sizeof...(I)> payload_makers(std::index_sequence<I...>) {
    // Lambdas without captures turn into plain function pointers, one per kind, which lets a kind
    // known only at run time pick a payload type.
    return {[]() { return CommandPayload(std::in_place_index<I>); }...};
}

}  // namespace

// Starts as Unknown and is replaced only when the number is within the table, so a bad cast to
// CommandKind stays Unknown.
EngineCommand::EngineCommand(CommandKind kind) : payload(cmd::Unknown{}) {
    static const auto makers = payload_makers(std::make_index_sequence<KIND_COUNT>{});
    if (static_cast<std::size_t>(kind) < makers.size())
        payload = makers[static_cast<std::size_t>(kind)]();
}

EngineCommand switch_command(size_t index, bool on) {
    return cmd::Switch{index, on};
}

EngineCommand startup_switch_command(size_t row, const StartupEntry& item, bool on) {
    return cmd::StartupSwitch{row, item, on};
}

EngineCommand apply_listed_command(std::vector<size_t> on, std::vector<size_t> off,
                                   std::vector<StartupEntry> startup_off) {
    return cmd::ApplyListed{std::move(on), std::move(off), std::move(startup_off)};
}

EngineCommand apply_recommended_command(std::vector<size_t> selected) {
    return cmd::ApplyRecommended{std::move(selected)};
}

bool changes_windows(const EngineCommand& command) {
    // Must come before the table lookup, as an unknown command's kind has no row of its own.
    if (command.as<cmd::Unknown>())
        return true;  // an unknown command errs on the side of waiting
    return command_row(command.kind()).changes_windows;
}

namespace {

// A startup item's failed switch as the status line names it: "{name}: {error}".
std::string named(const StartupSwitched& done) {
    // Adds the name only if the text does not start with it: for the item "Updater", "access
    // denied" becomes "Updater: access denied", and "Updater: access denied" stays as it is.
    const std::string prefix = done.item.name + ": ";
    return done.outcome.text.compare(0, prefix.size(), prefix) == 0 ? done.outcome.text : prefix + done.outcome.text;
}

// Takes the item by value, so the switch works on a copy and the command's own entry stays as it
// was asked.
StartupSwitched switch_startup(StartupEntry item, bool on) {
    const Outcome outcome = set_startup_enabled(item, on);
    return StartupSwitched{std::move(item), outcome};
}

// The work of one command, one call per payload (std::visit names a payload without its work). Each
// gives whether the engine it worked on goes back to the frame.
struct CommandWork {
    const EngineCommand& command;
    TweakEngine& engine;
    const std::optional<std::string>& game_folder;
    const BulkProgress& progress;
    const ChangeSink& sink;
    EngineResult& result;

    void tell(const TweakChange& change) {
        // Stored first, as the sink gets a pointer to the stored copy. That pointer holds for the
        // call only, since a later push_back may move the list. A change whose index is outside
        // the catalog is kept in the result but not told, as it has no tweak to point to.
        result.changes.push_back(change);
        if (sink && change.index < engine.catalog.size())
            sink(MadeChange{command.kind(), &engine.catalog[change.index], &result.changes.back()});
    }
    SwitchTold told() {
        // The callback holds this object's address, so it must not be kept beyond the bulk call it
        // is passed to.
        return [this](const TweakChange& change) { tell(change); };
    }
    void switch_item(const StartupEntry& item, bool on) {
        result.startup_items.push_back(switch_startup(item, on));
        if (sink)
            sink(MadeChange{command.kind(), nullptr, nullptr, &result.startup_items.back()});
    }

    bool operator()(const cmd::FirstScan&) {
        engine = load_tweak_engine(game_folder);  // no status line: nothing was asked for
        return true;
    }
    bool operator()(const cmd::Switch& asked) {
        std::string values;
        const SwitchOutcome switched = set_tweak_worded(engine, asked.index, asked.on, game_folder, values);
        result.outcome = switched;
        // Told after a failed switch too, with ok false, so that the failure also reaches the log
        // and the sink.
        tell(TweakChange{asked.index, asked.on, switched.ok, switched.text, values, false, switched.detail});
        return true;
    }
    bool operator()(const cmd::ApplyRecommended& asked) {
        // An empty list takes the path for all recommended tweaks; it does not mean "switch
        // nothing".
        result.outcome = asked.tweaks.empty()
                             ? apply_recommended(engine, game_folder, progress, told())
                             : apply_listed(engine, asked.tweaks, ALL_RECOMMENDED_ON, game_folder, progress, told());
        return true;
    }
    bool operator()(const cmd::RevertAll&) {
        result.outcome = revert_all(engine, game_folder, progress, told());
        return true;
    }
    bool operator()(const cmd::SwitchOnAgain&) {
        result.outcome = switch_on_again(engine, game_folder, progress, told());
        return true;
    }
    bool operator()(const cmd::ApplyListed& asked) {
        // The tweaks come first, then the startup items, and a failure among the tweaks does not
        // stop the startup items from being switched.
        result.outcome =
            apply_settings(engine, asked.on, asked.off, SETTINGS_APPLIED, game_folder, progress, told());
        for (const StartupEntry& item : asked.startup_off)
            result.startup_items.push_back(switch_startup(item, false));
        // The first failure replaces a success text; later ones are added after a space. With
        // tweaks that went well and items A and B failing, the text goes from SETTINGS_APPLIED to
        // "A: error" to "A: error B: error".
        for (const StartupSwitched& done : result.startup_items)  // each failed item is named too
            if (!done.outcome.ok)
                result.outcome = Outcome{false, (result.outcome->ok ? "" : result.outcome->text + " ") + named(done)};
        return true;
    }
    bool operator()(const cmd::ScanAgain&) {
        rescan(engine, game_folder);
        result.readiness = check_readiness();
        result.outcome = Outcome{true, SCAN_FINISHED};
        return true;
    }
    bool operator()(const cmd::UseFolder&) {
        rescan(engine, game_folder);
        result.outcome = Outcome{true, GAME_FOLDER_SAVED};
        return true;
    }
    bool operator()(const cmd::SearchAgain&) {
        const std::optional<std::string> found = locate_game();
        // Scans with the folder just found, not the one the command started with; if none was
        // found, the scan runs without a folder.
        rescan(engine, found);
        // The outer optional says that a search ran, the inner one whether it found a folder, so
        // "searched, nothing found" differs from "not searched".
        result.found_folder = found;
        result.outcome = found ? Outcome{true, GAME_FOUND} : Outcome{false, GAME_STILL_NOT_FOUND};
        return true;
    }
    bool operator()(const cmd::CheckAgain&) {
        result.readiness = check_readiness();
        return false;  // the engine is left as it is
    }
    bool operator()(const cmd::PreviewListed& asked) {
        result.listed_preview = preview_apply_listed(engine, asked.tweaks, game_folder);
        return false;  // nothing changed
    }
    bool operator()(const cmd::RestorePoint&) {
        Outcome made = create_restore_point();
        // The prefix goes on before the outcome is copied and told, so the status line and the
        // sink get the same text.
        if (!made.ok)
            made.text = RESTORE_POINT_FAILED + made.text;
        result.outcome = made;
        if (sink)
            sink(MadeChange{command.kind(), nullptr, nullptr, nullptr, &made});
        return false;  // Windows' restore point changes no tweak
    }
    bool operator()(const cmd::StartupSwitch& asked) {
        // A StartupSwitch made from its bare kind has an empty item, and stops here before
        // anything is switched or told.
        if (asked.item.name.empty()) {
            result.outcome = Outcome{false, UNKNOWN_COMMAND};  // a caller's slip: nothing to switch
            return false;
        }
        switch_item(asked.item, asked.on);
        // The item just switched is the last in the list, so its outcome becomes the command's.
        result.outcome = result.startup_items.back().outcome;
        return false;  // no tweak changes
    }
    bool operator()(const cmd::Unknown&) {
        result.outcome = Outcome{false, UNKNOWN_COMMAND};
        return false;
    }
};

}  // namespace

EngineResult run_engine_command(const EngineCommand& command, TweakEngine engine,
                                const std::optional<std::string>& game_folder, const BulkProgress& progress,
                                const ChangeSink& sink) {
    EngineResult result;
    result.command = command;
    CommandWork work{command, engine, game_folder, progress, sink, result};
    // Moved out only after the work is done, as the work holds a reference to this engine. On
    // false, result.engine stays empty and says that there is no new engine to take over.
    if (std::visit(work, command.payload))
        result.engine = std::move(engine);
    return result;
}
