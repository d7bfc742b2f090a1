/*
 * Connects the separate kinds to the code that uses them. kind_ops turns a TweakKind into that
 * kind's table of functions, and all_kind_ops gives the same tables as one list, so a new kind
 * needs an entry in both. The other functions are steps and texts the kinds share. Of these,
 * keep_old_values depends on order: a kind calls it after recording old values and before its
 * first change to Windows.
 */
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "tweaks/details.h"
#include "tweaks/records/backup_file.h"

const KindOps& kind_ops(TweakKind kind) {
    switch (kind) {
    case TweakKind::Registry: return registry_kind();
    case TweakKind::DxSetting: return dx_setting_kind();
    case TweakKind::GpuPreference: return gpu_preference_kind();
    case TweakKind::PowerPlan: return power_plan_kind();
    case TweakKind::PowerSetting: return power_setting_kind();
    case TweakKind::PowerMode: return power_mode_kind();
    case TweakKind::AccessShortcuts: return access_shortcuts_kind();
    case TweakKind::Hibernate: return hibernate_kind();
    case TweakKind::DefenderExclusion: return defender_exclusion_kind();
    case TweakKind::Animations: return animations_kind();
    }
    // Reached only by a value that matches no case above.
    return registry_kind();
}

// The order is not that of the switch in kind_ops: power_mode stands before power_setting here,
// and this list decides the order in backup.json.
const std::vector<const KindOps*>& all_kind_ops() {
    // Never destroyed: a job still running while the program ends may read it after the exit
    // handlers have run.
    static const std::vector<const KindOps*>* const kinds = new std::vector<const KindOps*>{
        &registry_kind(),    &dx_setting_kind(),    &gpu_preference_kind(),     &power_plan_kind(),
        &power_mode_kind(),  &power_setting_kind(), &access_shortcuts_kind(),   &hibernate_kind(),
        &defender_exclusion_kind(), &animations_kind(),
    };
    return *kinds;
}

std::string reg_line(RegRoot root, const std::string& path, const std::string& name, const std::string& writes) {
    return std::string(root_name(root)) + "\\" + path + "\\" + name + ": writes " + writes + ", now " +
           reg_value_text(read_value(root, path, name));
}

Step keep_old_values(const Backup& backup) {
    Status saved = save_backup(backup);
    if (saved.ok())
        return Status::success();
    Step refused = fail("could not save your old settings (" + saved.error() + "); nothing was changed");
    // A Step made from a failed Status starts with this flag false, so it has to be set here to
    // tell a refused save from a change that failed.
    refused.nothing_changed = true;
    return refused;
}

std::string on_off_text(bool on) {
    return on ? "on" : "off";
}

TweakScope per_user_scope(const Tweak&) {
    return TweakScope::ThisUser;
}
