#pragma once
// Whether each tweak is in effect, detected from Windows itself, and the sentence for its row.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "power/power.h"
#include "tweaks/catalog.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "tweaks/windows_settings.h"
#include "tweaks/detection_context.h"

TweakState detect_state(const Tweak& tweak, const DetectionContext& context);

// Every tweak in catalog order. The power questions of the scan are answered from the registry
// where it can tell (`reads`), and the rest asked of powercfg once each, all at the same time (at
// most `powercfg_at_once` when it is not 0), before the detections read their answers.
std::vector<TweakState> scan_all(const std::vector<Tweak>& tweaks, const Backup& backup,
                                 const std::optional<std::string>& game_folder, bool dual_ccd_x3d,
                                 ScanReadings* readings = nullptr, size_t powercfg_at_once = 0,
                                 PowerReads reads = PowerReads::RegistryFirst);

// Whether the backup holds an entry that the program wrote for this tweak.
bool applied_by_us(const Backup& backup, const std::string& id);

// The state in a word or two, for reports: "on", "off", "on after a restart", "not available".
const char* state_word(TweakState state);
// The PendingRestart sentence, also that of any other change that waits for the restart.
inline constexpr const char* PENDING_RESTART_TEXT =
    "Switched on, becomes active after your next restart (no need to switch it on again)";
// The sentence on the tweak's row.
std::string state_text(const Tweak& tweak, TweakState state, const Backup& backup, const FirstScan& first_scan,
                       bool dual_ccd_x3d);

