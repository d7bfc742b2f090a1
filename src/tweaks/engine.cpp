#include "tweaks/engine.h"

#include <algorithm>

#include "platform/clock.h"
#include "cpu/cpu.h"
#include "tweaks/records/backup_file.h"

namespace {

// Needs a finished scan, since it reads a state for each catalog entry. PendingRestart counts as
// on: the change is already made and only waits for the restart.
FirstScan record_first_scan(const TweakEngine& engine) {
    std::vector<std::string> ids;
    std::vector<bool> seen_on;
    for (size_t i = 0; i < engine.catalog.size(); i++) {
        ids.push_back(engine.catalog[i].id);
        seen_on.push_back(engine.states[i] == TweakState::Active || engine.states[i] == TweakState::PendingRestart);
    }
    return complete_first_scan(ids, seen_on);
}

}  // namespace

TweakEngine load_tweak_engine(const std::optional<std::string>& game_folder) {
    TweakEngine engine;
    engine.catalog = catalog();
    engine.backup = load_backup();
    engine.dual_ccd_x3d = is_dual_ccd_x3d();
    rescan(engine, game_folder, FIRST_SCAN_POWERCFG_AT_ONCE);
    engine.first_scan = record_first_scan(engine);
    return engine;
}

TweakEngine read_tweak_engine_for(const std::vector<std::string>& ids, const std::optional<std::string>& game_folder) {
    TweakEngine engine;
    engine.catalog = catalog();
    engine.backup = load_backup();
    engine.dual_ccd_x3d = is_dual_ccd_x3d();
    std::vector<Tweak> named;
    std::vector<size_t> places;
    for (size_t i = 0; i < engine.catalog.size(); i++) {
        if (std::find(ids.begin(), ids.end(), engine.catalog[i].id) == ids.end())
            continue;
        named.push_back(engine.catalog[i]);
        // Remembers the catalog index, so that found[k] can go back to its place below. An id the
        // catalog lacks is passed over silently.
        places.push_back(i);
    }
    // Sized to the whole catalog, not to the named tweaks, so indexes keep working.
    engine.states.assign(engine.catalog.size(), TweakState::Off);
    const std::vector<TweakState> found = scan_all(named, engine.backup, game_folder, engine.dual_ccd_x3d);
    for (size_t k = 0; k < places.size(); k++)
        engine.states[places[k]] = found[k];
    engine.scan_time = monotonic_seconds();
    return engine;
}

void rescan(TweakEngine& engine, const std::optional<std::string>& game_folder, size_t powercfg_at_once) {
    engine.states =
        scan_all(engine.catalog, engine.backup, game_folder, engine.dual_ccd_x3d, &engine.last_scan, powercfg_at_once);
    engine.scan_time = monotonic_seconds();
}

std::optional<size_t> tweak_index(const std::vector<Tweak>& catalog, const std::string& id) {
    for (size_t i = 0; i < catalog.size(); i++)
        if (catalog[i].id == id)
            return i;
    return std::nullopt;
}
