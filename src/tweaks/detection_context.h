#pragma once
// What a tweak kind's detection and tooltip are handed: the context of one detection and what the
// last full scan read from the slow sources.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "power/power.h"
#include "tweaks/records/backup.h"

enum class TweakState { Active, Off, PendingRestart, NotAvailable };

// What detection needs besides Windows: the backup, the game folder (none when unknown), whether
// the CPU is a dual-chiplet X3D, and how to run powercfg.
struct DetectionContext {
    const Backup& backup;
    const std::optional<std::string>& game_folder;
    bool dual_ccd_x3d = false;
    PowercfgRunner powercfg = run_powercfg;
    // The Defender exclusions when a scan already asked for them; nothing: ask when needed.
    std::optional<std::vector<std::string>> exclusions;
};

// What the last full scan read from the slow sources (powercfg, the power library, PowerShell), so
// that the rows can show it without starting a process.
struct ScanReadings {
    std::optional<std::string> active_plan;
    std::map<std::string, AcValue> ac_values;  // by setting GUID
    std::optional<std::string> overlay;
    std::optional<std::vector<std::string>> exclusions;
};
