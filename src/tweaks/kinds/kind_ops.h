#pragma once
// Everything one kind of tweak does, in one place: how it is switched on and back off, how it is
// detected, what its tooltip says and which backup entries show that the program made the change.
// Each kind lives in a file of its own (registry_kind.cpp, power_plan_kind.cpp, ...); the engine
// reaches them only through kind_ops.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/result.h"
#include "tweaks/catalog.h"
#include "tweaks/records/backup.h"
#include "tweaks/detection_context.h"
#include "tweaks/preview_pc.h"

// What an apply or revert sequence gives: success or the error text that stops it (the answers of
// the lower layers pass through as they are), and whether it stopped before its first change to
// Windows because the save before it failed.
struct [[nodiscard]] Step {
    Step(Status answer) : status(std::move(answer)) {}
    bool ok() const { return status.ok(); }
    const std::string& error() const { return status.error(); }

    Status status;
    bool nothing_changed = false;
};

// One member of backup.json that a kind owns: its name, and how its value is written and read
// (false: the value has the wrong shape). The members stand in the file in the order of the kinds
// in all_kind_ops, each kind's in its own order.
struct BackupMember {
    const char* name;
    nlohmann::ordered_json (*write)(const Backup& backup);
    bool (*read)(const nlohmann::json& value, Backup& backup);
};

struct KindOps {
    // The apply sequence: records what is not recorded yet (the backup is saved before Windows
    // changes, and a failed save stops it before any change) and writes the wanted values. A
    // failure stops it with the error text.
    Step (*apply)(const Tweak& tweak, Backup& backup, const std::optional<std::string>& game_folder);
    // The revert sequence: writes back what is recorded, or the defaults when nothing is, and
    // removes each entry once its value is back.
    Step (*revert)(const Tweak& tweak, Backup& backup, const std::optional<std::string>& game_folder);
    // Whether the setting is in effect (the kind's own detection).
    bool (*active)(const Tweak& tweak, const DetectionContext& context);
    // The tooltip's lines: what the tweak writes and what is there now (registry values and settings
    // that need no process are read; the slow sources show what the last scan read).
    std::vector<std::string> (*details)(const Tweak& tweak, const std::optional<std::string>& game_folder,
                                        const ScanReadings& last_scan);
    // Whether the backup holds an entry of this kind for the tweak with this id.
    bool (*recorded)(const Backup& backup, const std::string& id);
    // What it keeps of the old values in backup.json.
    std::vector<BackupMember> backup;
    // What `apply` would change on this PC now, without changing it: the same steps on `pc` in
    // place of Windows (which keeps each change), recording in `backup` what apply records, and the
    // error apply would stop with where it is known beforehand. Every kind has one.
    Status (*preview)(const Tweak& tweak, Backup& backup, const std::optional<std::string>& game_folder,
                      PreviewPc& pc) = nullptr;

    // The kind's own rules; each one left out (nullptr, false) is the rule every other kind has.
    // Its state, where Active or Off from `active` does not say it all (HAGS waits for a restart
    // or is not available).
    TweakState (*state)(const Tweak& tweak, const DetectionContext& context) = nullptr;
    // After a switch that worked, before a revert's record leaves the file: what makes the new
    // values live (the mouse values).
    void (*after_switch)(const Tweak& tweak) = nullptr;
    // Whether a switch that worked asks for the restart notice; by default, when the tweak needs a
    // restart.
    bool (*restart_notice)(const Tweak& tweak) = nullptr;
    // The powercfg questions its detection asks, which a scan asks for all tweaks at once.
    std::vector<std::vector<std::string>> (*scan_questions)(const Tweak& tweak) = nullptr;
    // Its switch changes the active power plan: every tweak is detected again, and a bulk action
    // applies the tweaks that follow the plan again in the new one.
    bool switches_power_plan = false;
    // Its value lives in the active power plan (see switches_power_plan).
    bool follows_power_plan = false;
    // Its detection reads Defender's exclusions, which a scan asks PowerShell for once, beside the
    // powercfg questions.
    bool reads_exclusions = false;
    // Its detection reads the active plan, so a preview detects it again after a plan switch.
    bool state_reads_plan = false;
    // Its apply acts on the game's folder: without it the tweak cannot be applied on this PC.
    bool needs_game_folder = false;
    // Whether a tweak whose old value is recorded and that is Off now counts as changed back since
    // the program switched it on; by default it does. A power setting does only in the plan its
    // old value was recorded in.
    bool (*changed_back)(const Tweak& tweak, const Backup& backup, const ScanReadings& last_scan) = nullptr;
    // Whose setting it changes; by default the whole PC's.
    TweakScope (*scope)(const Tweak& tweak) = nullptr;
};

// The scope of the kinds that write only the signed-in user's settings.
TweakScope per_user_scope(const Tweak& tweak);

const KindOps& kind_ops(TweakKind kind);

// Every kind, for the rules that ask all of them, in the order of their members in backup.json.
const std::vector<const KindOps*>& all_kind_ops();

// The kinds, one per file.
const KindOps& registry_kind();
const KindOps& dx_setting_kind();
const KindOps& gpu_preference_kind();
const KindOps& power_plan_kind();
const KindOps& power_setting_kind();
const KindOps& power_mode_kind();
const KindOps& access_shortcuts_kind();
const KindOps& hibernate_kind();
const KindOps& defender_exclusion_kind();
const KindOps& animations_kind();
