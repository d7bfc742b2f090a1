// Hidden power settings of the active plan (cpu_boost_aggressive, cpu_epp_performance,
// core_parking_off, usb_suspend_off, pcie_aspm_off): their plugged-in values.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "power/power.h"
#include "tweaks/kinds/kind_texts.h"
#include "tweaks/power_words.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

std::string setting_key(const Tweak& tweak, const std::string& setting) {
    return tweak.id + "|" + setting;
}

// A recorded power value belongs to the plan it was read from, and only goes back into that plan.
// Once that plan is gone (the power plan tweak deletes the plan it made; a user may delete any),
// the value has nowhere to go: writing it into another plan would overwrite the user's own value
// there with one that was never theirs.

// Drops the entry under `key` when its plan no longer exists, so that this apply records the
// value of the plan it is about to change. A list that cannot be read keeps the entry.
void forget_if_plan_gone(Backup& backup, const std::string& key, const std::string& active) {
    auto recorded = backup.power_settings.find(key);
    if (recorded == backup.power_settings.end() || recorded->second.first == active)
        return;
    Result<bool> listed = scheme_listed(recorded->second.first);
    if (listed.ok() && !listed.value())
        backup.power_settings.erase(recorded);
}

Step apply(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
    const PowerSettingData& power = tweak.power;
    const std::optional<std::string> active = active_scheme();
    if (!active)
        return fail(NO_ACTIVE_PLAN);
    if (power.settings.empty())
        return fail(NO_SUCH_SETTING);
    // Every old value is recorded and saved before the first one changes.
    std::vector<std::string> present;
    bool recorded = false;
    for (const std::string& setting : power.settings) {
        const AcValue current = read_ac_value(power.subgroup, setting);
        if (!current.found)
            continue;
        present.push_back(setting);
        const std::string key = setting_key(tweak, setting);
        forget_if_plan_gone(backup, key, *active);
        forget_if_plan_gone(backup, tweak.id, *active);
        if (!backup.power_settings.count(key) && !backup.power_settings.count(tweak.id)) {
            backup.power_settings[key] = {*active, current.value};
            recorded = true;
        }
    }
    if (present.empty())
        return fail(NO_SUCH_SETTING);
    if (recorded)
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    for (const std::string& setting : present)
        if (Status set = set_ac_value("SCHEME_CURRENT", power.subgroup, setting, power.want); !set.ok())
            return set;
    return set_active("SCHEME_CURRENT");
}

Status preview(const Tweak& tweak, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    const PowerSettingData& power = tweak.power;
    if (!pc.active_plan())
        return Status::failure(NO_ACTIVE_PLAN);
    bool present = false;
    for (const std::string& setting : power.settings) {
        if (!pc.ac_value(power.subgroup, setting).found)
            continue;
        present = true;
        pc.set_ac_value(power.subgroup, setting, power.want);
    }
    return present ? Status::success() : Status::failure(NO_SUCH_SETTING);
}

Step revert(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
    const PowerSettingData& power = tweak.power;
    const bool anything_recorded = holds_tweak(backup.power_settings, tweak.id);
    std::vector<std::string> done;  // restored, or dropped with their plan
    bool written = false;
    for (size_t i = 0; i < power.settings.size(); i++) {
        const std::string& setting = power.settings[i];
        std::string key = setting_key(tweak, setting);
        if (!backup.power_settings.count(key) && i == 0 && backup.power_settings.count(tweak.id))
            key = tweak.id;  // written by an older version
        std::string plan;
        std::uint32_t value = 0;
        auto recorded = backup.power_settings.find(key);
        if (recorded != backup.power_settings.end()) {
            plan = recorded->second.first;
            value = recorded->second.second;
            // "Could not ask" is not "gone": the entry stays for a retry.
            Result<bool> listed = scheme_listed(plan);
            if (!listed.ok())
                return fail(listed.error());
            if (!listed.value()) {
                done.push_back(key);
                continue;
            }
        } else if (anything_recorded) {
            continue;  // put back by an earlier revert that stopped half-way
        } else if (read_ac_value(power.subgroup, setting).found) {
            plan = "SCHEME_CURRENT";
            value = power.default_value;
        } else {
            continue;
        }
        if (Status set = set_ac_value(plan, power.subgroup, setting, value); !set.ok())
            return set;
        written = true;
        done.push_back(key);
    }
    // The entries go once the restored values are in effect: a revert retried after a refused
    // activation then writes the recorded values again instead of the defaults.
    if (written)
        if (Status activated = set_active("SCHEME_CURRENT"); !activated.ok())
            return activated;
    for (const std::string& key : done)
        backup.power_settings.erase(key);
    return Status::success();
}

bool active(const Tweak& tweak, const DetectionContext& context) {
    bool found_any = false;
    for (const std::string& setting : tweak.power.settings) {
        const AcValue value = read_ac_value(tweak.power.subgroup, setting, context.powercfg);
        if (!value.found)
            continue;
        found_any = true;
        if (value.value != tweak.power.want)
            return false;
    }
    return found_any;
}

std::vector<std::string> details(const Tweak& tweak, const std::optional<std::string>&, const ScanReadings& last_scan) {
    std::vector<std::string> lines;
    for (const std::string& setting : tweak.power.settings) {
        auto read = last_scan.ac_values.find(setting);
        std::string now = "not on this PC";
        if (read != last_scan.ac_values.end() && read->second.found)
            now = power_value_text(setting, read->second.value);
        lines.push_back(power_setting_name(setting) + " (plugged in, active plan): writes " +
                        power_value_text(setting, tweak.power.want) + ", last scan read " + now);
    }
    return lines;
}

bool recorded(const Backup& backup, const std::string& id) {
    return backup.power_settings.count(id) != 0 || any_key_starts_with(backup.power_settings, id + "|");
}

std::vector<std::vector<std::string>> scan_questions(const Tweak& tweak) {
    std::vector<std::vector<std::string>> questions;
    for (const std::string& setting : tweak.power.settings)
        questions.push_back(ac_value_args(tweak.power.subgroup, setting));
    return questions;
}

// Off in another plan than the one its old value was recorded in is not "changed back": the plan
// changed, not the setting.
bool changed_back(const Tweak& tweak, const Backup& backup, const ScanReadings& last_scan) {
    const std::optional<std::string>& active_plan = last_scan.active_plan;
    const auto in_active_plan = [&](const std::string& key) {
        auto recorded = backup.power_settings.find(key);
        return active_plan && recorded != backup.power_settings.end() && recorded->second.first == *active_plan;
    };
    if (in_active_plan(tweak.id))  // written by an older version
        return true;
    for (const std::string& setting : tweak.power.settings)
        if (in_active_plan(tweak.id + "|" + setting))
            return true;
    return false;
}

// Its part of backup.json.
bool read_power_settings(const json& j, std::map<std::string, std::pair<std::string, std::uint32_t>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_object())
        return false;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_string())
            return false;
        std::optional<std::uint32_t> n = json_u32(value[1]);
        if (!n)
            return false;
        out[key] = {value[0].get<std::string>(), *n};
    }
    return true;
}

ordered_json write_power_settings(const Backup& b) {
    ordered_json power_settings = ordered_json::object();
    for (const auto& [key, value] : b.power_settings)
        power_settings[key] = ordered_json::array({value.first, value.second});
    return power_settings;
}

bool read_power_settings_member(const json& j, Backup& b) {
    return read_power_settings(j, b.power_settings);
}

}  // namespace

const KindOps& power_setting_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"power_settings", write_power_settings, read_power_settings_member}}};
        kind.scan_questions = scan_questions;
        kind.follows_power_plan = true;
        kind.preview = preview;
        kind.changed_back = changed_back;
        return kind;
    }();
    return ops;
}
