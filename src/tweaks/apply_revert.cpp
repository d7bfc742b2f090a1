#include "tweaks/apply_revert.h"

#include <cctype>
#include <utility>

#include "game/locator.h"
#include "power/power.h"
#include "text/unicode.h"
#include "tweaks/windows_settings.h"

namespace {

// Each sequence gives success or the error text that stops it. The answers of the lower layers
// pass through as they are.
struct [[nodiscard]] Step {
    Step(Status answer) : status(std::move(answer)) {}
    bool ok() const { return status.ok(); }
    const std::string& error() const { return status.error(); }

    Status status;
    bool nothing_changed = false;  // stopped before its first change to Windows: the save before it failed
};

Step fail(const std::string& text) {
    return Status::failure(text);
}

Step ok() {
    return Status::success();
}

// The save that comes between recording old values and changing Windows. Unless the old values
// are on disk, the change is not made: a program that ended before a revert would lose them.
Step keep_old_values(const Backup& backup) {
    Status saved = save_backup(backup);
    if (saved.ok())
        return ok();
    Step refused = fail("could not save your old settings (" + saved.error() + "); nothing was changed");
    refused.nothing_changed = true;
    return refused;
}

// ---- Registry ----------------------------------------------------------------------------------

std::string target_key(const Tweak& tweak, const RegTarget& t) {
    return reg_backup_key(tweak.id, t.root, t.path, t.name);
}

Step apply_registry(const Tweak& tweak, Backup& backup) {
    for (const RegTarget& t : tweak.targets) {
        const std::string key = target_key(tweak, t);
        if (!backup.reg.count(key))
            backup.reg[key] = read_value(t.root, t.path, t.name);
    }
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    for (const RegTarget& t : tweak.targets)
        if (Status written = write_value(t.root, t.path, t.name, t.want); !written.ok())
            return written;
    return ok();
}

// Whether a map holds a key of this tweak ("id|..." or the bare id).
template <class Map>
bool holds_tweak(const Map& map, const std::string& id) {
    auto it = map.lower_bound(id);
    return it != map.end() && (it->first == id || it->first.compare(0, id.size() + 1, id + "|") == 0);
}

// Defaults are written only when nothing at all was recorded for the tweak. Once some of its old
// values are recorded, a target without one was already put back by an earlier revert that
// stopped half-way, and writing the default there would overwrite the user's value.
Step revert_registry(const Tweak& tweak, Backup& backup) {
    const bool anything_recorded = holds_tweak(backup.reg, tweak.id);
    for (const RegTarget& t : tweak.targets) {
        const std::string key = target_key(tweak, t);
        auto recorded = backup.reg.find(key);
        if (recorded == backup.reg.end() && anything_recorded)
            continue;
        const RegValue value = recorded != backup.reg.end() ? recorded->second : t.default_value;
        if (Status written = write_value(t.root, t.path, t.name, value); !written.ok())
            return written;
        backup.reg.erase(key);
    }
    return ok();
}

// ---- DirectX setting ---------------------------------------------------------------------------

Step apply_dx(const Tweak& tweak, Backup& backup) {
    if (!backup.dx.count(tweak.id)) {
        std::optional<std::string> old;
        for (const auto& [name, value] : dx_settings())
            if (name == tweak.dx.name) {
                old = value;
                break;
            }
        backup.dx[tweak.id] = old;
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_dx_setting(tweak.dx.name, tweak.dx.want);
}

Step revert_dx(const Tweak& tweak, Backup& backup) {
    auto recorded = backup.dx.find(tweak.id);
    const std::optional<std::string> value =
        recorded != backup.dx.end() ? recorded->second : std::optional<std::string>(tweak.dx.default_value);
    if (Status written = set_dx_setting(tweak.dx.name, value); !written.ok())
        return written;
    backup.dx.erase(tweak.id);
    return ok();
}

// ---- GPU preference ----------------------------------------------------------------------------

Step apply_gpu(Backup& backup, const std::optional<std::string>& game_folder) {
    if (!game_folder)
        return fail(GAME_NOT_FOUND);
    const std::vector<std::string> exes = find_game_exes(*game_folder);
    for (const std::string& exe : exes)
        if (!backup.gpu_multi.count(exe))
            backup.gpu_multi[exe] = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    for (const std::string& exe : exes)
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, RegValue::Str("GpuPreference=2;"));
            !written.ok())
            return written;
    return ok();
}

Step revert_gpu(Backup& backup, const std::optional<std::string>& game_folder) {
    // An old single-executable entry counts as recorded: the preferences are then not deleted.
    const bool restored_single = backup.gpu.has_value();
    if (backup.gpu) {
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, backup.gpu->first, backup.gpu->second);
            !written.ok())
            return written;
        backup.gpu.reset();
    }
    const bool had_entries = !backup.gpu_multi.empty() || restored_single;
    while (!backup.gpu_multi.empty()) {
        auto first = backup.gpu_multi.begin();
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, first->first, first->second); !written.ok())
            return written;
        backup.gpu_multi.erase(first);
    }
    if (!had_entries && game_folder)
        for (const std::string& exe : find_game_exes(*game_folder))
            if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, RegValue::Missing()); !written.ok())
                return written;
    return ok();
}

// ---- Power plan --------------------------------------------------------------------------------

Step apply_power_plan(Backup& backup) {
    const std::optional<std::string> active = active_scheme();
    if (!active)
        return fail(NO_ACTIVE_PLAN);
    // The plan is recorded before it is made: a program ended while powercfg makes it leaves a
    // plan that the revert knows and deletes, instead of one that nobody deletes.
    const bool reuse = backup.power_ours && scheme_exists(*backup.power_ours);
    const std::string ours = reuse ? *backup.power_ours : ULTIMATE_PLAN_GUID;
    const Backup before = backup;
    if (*active != ours && !backup.power_prev)
        backup.power_prev = *active;
    backup.power_ours = ours;
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    if (!reuse) {
        if (!scheme_exists(ours)) {
            if (Result<std::string> created = duplicate_scheme(ULTIMATE_TEMPLATE, ours); !created.ok()) {
                backup = before;  // nothing was made: nothing to revert
                (void)save_backup(backup);
                return fail(created.error());
            }
        }
        (void)rename_scheme(ours, ULTIMATE_PLAN_NAME);
    }
    return set_active(ours);
}

Step revert_power_plan(Backup& backup) {
    const std::string restore = backup.power_prev.value_or(BALANCED_SCHEME);
    if (Status activated = set_active(restore); !activated.ok())
        return activated;
    if (backup.power_ours) {
        (void)delete_scheme(*backup.power_ours);
        backup.power_ours.reset();
    }
    backup.power_prev.reset();
    return ok();
}

// ---- Power settings ----------------------------------------------------------------------------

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

Step apply_power_setting(const Tweak& tweak, Backup& backup) {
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

Step revert_power_setting(const Tweak& tweak, Backup& backup) {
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
    return ok();
}

// ---- Power mode --------------------------------------------------------------------------------

// The recorded overlay's hexadecimal digits as one 128-bit number; the all-zero GUID when there is
// nothing usable.
Guid overlay_from_text(const std::optional<std::string>& text) {
    Guid guid;
    if (!text)
        return guid;
    std::string digits;
    for (char c : *text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() > 32)
        return guid;
    digits.insert(0, 32 - digits.size(), '0');
    auto hex = [&](size_t from, size_t count) { return std::stoull(digits.substr(from, count), nullptr, 16); };
    guid.data1 = static_cast<std::uint32_t>(hex(0, 8));
    guid.data2 = static_cast<std::uint16_t>(hex(8, 4));
    guid.data3 = static_cast<std::uint16_t>(hex(12, 4));
    for (size_t i = 0; i < 8; i++)
        guid.data4[i] = static_cast<std::uint8_t>(hex(16 + 2 * i, 2));
    return guid;
}

Step apply_power_mode(Backup& backup) {
    if (!backup.power_mode_prev) {
        backup.power_mode_prev = effective_overlay().value_or(guid_text(Guid{}));
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_overlay(BEST_PERFORMANCE_OVERLAY);
}

Step revert_power_mode(Backup& backup) {
    if (Status set = set_overlay(overlay_from_text(backup.power_mode_prev)); !set.ok())
        return set;
    backup.power_mode_prev.reset();
    return ok();
}

// ---- Accessibility shortcuts, hibernation, animations -------------------------------------------

Step apply_access(Backup& backup) {
    if (!backup.access) {
        const std::optional<AccessFlags> flags = access_flags();
        if (!flags)
            return fail(NO_ACCESS_FLAGS);
        backup.access = *flags;
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_shortcut_flags(0, 0, 0);
}

Step revert_access(Backup& backup) {
    const AccessFlags flags = backup.access.value_or(AccessFlags{4, 4, 4});
    if (Status set = set_shortcut_flags(flags[0], flags[1], flags[2]); !set.ok())
        return set;
    backup.access.reset();
    return ok();
}

Step apply_hibernate(Backup& backup) {
    if (!backup.hibernate_was_on) {
        backup.hibernate_was_on = read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled") != RegValue::Dword(0);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_hibernate(false);
}

Step revert_hibernate(Backup& backup) {
    if (backup.hibernate_was_on.value_or(true))
        if (Status set = set_hibernate(true); !set.ok())
            return set;
    backup.hibernate_was_on.reset();
    return ok();
}

Step apply_animations(Backup& backup) {
    if (!backup.animations) {
        const std::optional<AnimationSwitches> now = animation_switches();
        backup.animations = now ? std::make_pair(now->client_area, now->minimize_maximize) : std::make_pair(true, true);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_animation_switches(false, false);
}

Step revert_animations(Backup& backup) {
    const std::pair<bool, bool> old = backup.animations.value_or(std::make_pair(true, true));
    if (Status set = set_animation_switches(old.first, old.second); !set.ok())
        return set;
    backup.animations.reset();
    return ok();
}

// ---- Defender exclusions -----------------------------------------------------------------------

// Defender records a folder only once Windows has taken it. When that record cannot be saved, the
// folders this apply added are removed again, so that none stays excluded without a record.
Step take_back_exclusions(Backup& backup, size_t added_before, Step refused) {
    while (backup.defender_added.size() > added_before) {
        const std::string folder = backup.defender_added.back();
        Result<std::string> removed = run_defender_ps("Remove-MpPreference -ExclusionPath " + powershell_quoted(folder));
        if (!removed.ok())
            return fail(removed.error());
        backup.defender_added.pop_back();
    }
    return refused;
}

Step apply_defender(Backup& backup, const std::optional<std::string>& game_folder) {
    if (!game_folder)
        return fail(GAME_NOT_FOUND);
    const std::vector<std::string> existing = current_exclusions();
    const size_t added_before = backup.defender_added.size();
    for (const std::string& folder : defender_folders(*game_folder)) {
        bool present = false;
        for (const std::string& entry : existing)
            present = present || same_exclusion(folder, entry);
        if (present)
            continue;
        // Recorded before Windows is asked: a program ended right after Defender took the folder
        // would otherwise leave an exclusion that no revert knows of. Removing an exclusion that
        // was never added changes nothing.
        backup.defender_added.push_back(folder);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return take_back_exclusions(backup, added_before, kept);
        Result<std::string> added = run_defender_ps("Add-MpPreference -ExclusionPath " + powershell_quoted(folder));
        if (!added.ok()) {
            backup.defender_added.pop_back();
            (void)save_backup(backup);
            return fail(added.error());
        }
    }
    return ok();
}

Step revert_defender(Backup& backup) {
    while (!backup.defender_added.empty()) {
        const std::string folder = backup.defender_added.front();
        Result<std::string> removed = run_defender_ps("Remove-MpPreference -ExclusionPath " + powershell_quoted(folder));
        if (!removed.ok())
            return fail(removed.error());
        backup.defender_added.erase(backup.defender_added.begin());
    }
    return ok();
}

Step run_sequence(const Tweak& tweak, bool on, Backup& backup, const std::optional<std::string>& game_folder) {
    switch (tweak.kind) {
    case TweakKind::Registry: return on ? apply_registry(tweak, backup) : revert_registry(tweak, backup);
    case TweakKind::DxSetting: return on ? apply_dx(tweak, backup) : revert_dx(tweak, backup);
    case TweakKind::GpuPreference: return on ? apply_gpu(backup, game_folder) : revert_gpu(backup, game_folder);
    case TweakKind::PowerPlan: return on ? apply_power_plan(backup) : revert_power_plan(backup);
    case TweakKind::PowerSetting: return on ? apply_power_setting(tweak, backup) : revert_power_setting(tweak, backup);
    case TweakKind::PowerMode: return on ? apply_power_mode(backup) : revert_power_mode(backup);
    case TweakKind::AccessShortcuts: return on ? apply_access(backup) : revert_access(backup);
    case TweakKind::Hibernate: return on ? apply_hibernate(backup) : revert_hibernate(backup);
    case TweakKind::DefenderExclusion: return on ? apply_defender(backup, game_folder) : revert_defender(backup);
    case TweakKind::Animations: return on ? apply_animations(backup) : revert_animations(backup);
    }
    return ok();
}

int parse_mouse_number(const RegValue& value) {
    if (value.kind != RegValue::Kind::Str)
        return 0;
    const std::string text = trim_text(value.str);
    if (text.empty())
        return 0;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size())
        return 0;
    long long n = 0;
    for (; i < text.size(); i++) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || n > 2147483647LL)
            return 0;
        n = n * 10 + (text[i] - '0');
    }
    n = negative ? -n : n;
    return (n > 2147483647LL || n < -2147483648LL) ? 0 : static_cast<int>(n);
}

}  // namespace

Outcome set_tweak(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder) {
    const Tweak& tweak = engine.catalog.at(index);
    const Backup before = engine.backup;
    const Step result = run_sequence(tweak, on, engine.backup, game_folder);
    if (result.nothing_changed)
        engine.backup = before;  // what was recorded for a change that was not made is not an old value
    Outcome outcome;
    if (result.ok()) {
        // The pointer values go live before a revert's record is dropped from the file: a program
        // ended in between then leaves the record, and the next revert makes them live again.
        if (tweak.id == tweak_id::MOUSE_ACCEL_OFF)
            refresh_mouse();
        if (!on)
            (void)save_backup(engine.backup);  // a failure is quiet: the old values went back to Windows
        if (tweak.needs_restart && tweak.id != tweak_id::HAGS)
            engine.restart_requested = true;
        outcome = {true, tweak.title + ": " + (on ? "on" : "back to your original setting")};
    } else {
        outcome = {false, tweak.title + ": " + result.error()};
    }
    if (tweak.kind == TweakKind::PowerPlan) {
        rescan(engine, game_folder);  // every state can depend on the active plan
    } else {
        engine.states[index] = detect_state(
            tweak, DetectionContext{engine.backup, game_folder, engine.dual_ccd_x3d, run_powercfg, std::nullopt});
    }
    return outcome;
}

Status set_dx_setting(const std::string& name, const std::optional<std::string>& value) {
    std::string text;
    for (const auto& [pair_name, pair_value] : dx_settings())
        if (pair_name != name)
            text += pair_name + "=" + pair_value + ";";
    if (value)
        text += name + "=" + *value + ";";
    return write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS,
                       text.empty() ? RegValue::Missing() : RegValue::Str(text));
}

void refresh_mouse() {
    const char* path = "Control Panel\\Mouse";
    apply_mouse_parameters(parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold1")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold2")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseSpeed")));
}

std::string powershell_quoted(const std::string& text) {
    static const char* const QUOTES[] = {"'", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A", "\xE2\x80\x9B"};
    std::string out = "'";
    for (size_t i = 0; i < text.size();) {
        size_t matched = 0;
        for (const char* quote : QUOTES) {
            const size_t n = std::char_traits<char>::length(quote);
            if (text.compare(i, n, quote) == 0) {
                matched = n;
                break;
            }
        }
        if (matched) {
            out.append(text, i, matched);
            out.append(text, i, matched);  // doubled: a literal quote inside the string
            i += matched;
        } else {
            out += text[i++];
        }
    }
    return out + "'";
}
