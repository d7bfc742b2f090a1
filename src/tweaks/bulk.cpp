#include "tweaks/bulk.h"

#include "text/unicode.h"

size_t recommended_off_count(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states) {
    size_t count = 0;
    for (size_t i = 0; i < catalog.size() && i < states.size(); i++)
        count += catalog[i].recommended && states[i] == TweakState::Off;
    return count;
}

bool anything_to_revert(const std::vector<Tweak>& catalog, const Backup& backup) {
    for (const Tweak& tweak : catalog)
        if (applied_by_us(backup, tweak.id))
            return true;
    return false;
}

Outcome apply_recommended(TweakEngine& engine, const std::optional<std::string>& game_folder,
                          const BulkProgress& progress) {
    std::vector<size_t> selected;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (engine.catalog[i].recommended && engine.states[i] == TweakState::Off)
            selected.push_back(i);
    if (selected.empty())
        return {true, ALL_RECOMMENDED_ON};

    int failures = 0;
    for (size_t step = 0; step < selected.size(); step++) {
        const size_t index = selected[step];
        if (engine.states[index] != TweakState::Off)
            continue;  // an earlier switch of this run (the power plan re-scans) changed it
        if (progress)
            progress(step + 1, selected.size(), engine.catalog[index]);
        (void)set_tweak(engine, index, true, game_folder);
        if (engine.states[index] == TweakState::Off)
            failures++;
    }
    if (failures == 0)
        return {true, ALL_RECOMMENDED_ON};
    return {false, std::to_string(failures) + " tweak(s) could not be applied, see the status line"};
}

Outcome revert_all(TweakEngine& engine, const std::optional<std::string>& game_folder, const BulkProgress& progress) {
    std::vector<size_t> selected;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (applied_by_us(engine.backup, engine.catalog[i].id))
            selected.push_back(i);
    for (size_t step = 0; step < selected.size(); step++) {
        if (progress)
            progress(step + 1, selected.size(), engine.catalog[selected[step]]);
        (void)set_tweak(engine, selected[step], false, game_folder);
    }
    return {true, EVERYTHING_REVERTED};
}

Outcome create_restore_point() {
    Result<CommandOutput> run = run_command("powershell", powershell_args(RESTORE_POINT_SCRIPT));
    if (!run.ok())
        return {false, run.error()};
    const std::string out = trim_text(utf8_lossy(run.value().stdout_bytes));
    const std::string err = trim_text(utf8_lossy(run.value().stderr_bytes));
    if (run.value().exit_code != 0 && err.empty())
        return {false, "Windows could not create a restore point"};
    if (!err.empty())
        return {false, first_line(err)};
    if (out.size() >= 4 && out.compare(0, 4, "WARN") == 0)
        return {true, "Windows skipped it: a restore point was already made in the last 24 hours, so that one still "
                      "protects you."};
    return {true, "Restore point created."};
}
