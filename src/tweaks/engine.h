#pragma once
// The tweak engine's data: the catalog, what detection found, the two records and the facts read
// once per start. A plain value, so that a bulk action can work on a copy on its own thread and
// hand the whole of it back.
#include <optional>
#include <string>
#include <vector>

#include "tweaks/catalog.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "tweaks/states.h"

struct TweakEngine {
    std::vector<Tweak> catalog;
    std::vector<TweakState> states;  // index-aligned with the catalog
    double scan_time = 0.0;          // monotonic seconds of the last full scan
    ScanReadings last_scan;          // what that scan read from powercfg, the power mode and Defender
    Backup backup;
    FirstScan first_scan;
    bool dual_ccd_x3d = false;       // read once: the CPU does not change while the program runs
    // The tweaks whose switch since the start takes effect only after a restart (in the order
    // switched, each once): they wait for the restart whatever their state reads.
    std::vector<size_t> restart_waits;
};

// The start-up steps: catalog, backup, the X3D answer, detection of every tweak and the first-scan
// record. This scan runs beside the window's first frames and asks powercfg
// FIRST_SCAN_POWERCFG_AT_ONCE questions at a time: each that runs holds a thread and a child
// process, which is what the memory peak of the start is made of. Later scans ask all at once.
inline constexpr size_t FIRST_SCAN_POWERCFG_AT_ONCE = 4;
TweakEngine load_tweak_engine(const std::optional<std::string>& game_folder);

// For a question about some tweaks only (the command line's --check without a report): the catalog,
// the backup, the X3D answer and the state of the tweaks named by `ids`. The others read Off, as
// nothing asked for them, and no first-scan record is made: that record is of a scan of every tweak.
TweakEngine read_tweak_engine_for(const std::vector<std::string>& ids, const std::optional<std::string>& game_folder);

// Detects every tweak again; at most `powercfg_at_once` powercfg questions at a time when not 0.
void rescan(TweakEngine& engine, const std::optional<std::string>& game_folder, size_t powercfg_at_once = 0);

// The index of the tweak with this id, if the catalog has it.
std::optional<size_t> tweak_index(const std::vector<Tweak>& catalog, const std::string& id);
