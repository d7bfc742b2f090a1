// Registry tweaks: a list of values written under their keys (game_mode, hags, game_dvr_off, ...).
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "tweaks/details.h"

namespace {

std::string target_key(const Tweak& tweak, const RegTarget& t) {
    return reg_backup_key(tweak.id, t.root, t.path, t.name);
}

Step apply(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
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
    return Status::success();
}

// Defaults are written only when nothing at all was recorded for the tweak. Once some of its old
// values are recorded, a target without one was already put back by an earlier revert that
// stopped half-way, and writing the default there would overwrite the user's value.
Step revert(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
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
    return Status::success();
}

bool active(const Tweak& tweak, const DetectionContext&) {
    for (const RegTarget& t : tweak.targets) {
        RegValue value = read_value(t.root, t.path, t.name);
        if (value.kind == RegValue::Kind::Missing)
            value = t.absent_as;
        if (value != t.want)
            return false;
    }
    return true;
}

std::vector<std::string> details(const Tweak& tweak, const std::optional<std::string>&, const ScanReadings&) {
    std::vector<std::string> lines;
    for (const RegTarget& t : tweak.targets)
        lines.push_back(reg_line(t.root, t.path, t.name, reg_value_text(t.want)));
    return lines;
}

bool recorded(const Backup& backup, const std::string& id) {
    return any_key_starts_with(backup.reg, id + "|");
}

}  // namespace

const KindOps& registry_kind() {
    static const KindOps ops{apply, revert, active, details, recorded};
    return ops;
}
