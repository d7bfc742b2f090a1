#include "tweaks/records/backup.h"

// Compares member by member: a member added to Backup must be added here too, or records differing
// only in it count as equal.
bool Backup::operator==(const Backup& o) const {
    return reg == o.reg && dx == o.dx && gpu == o.gpu && gpu_multi == o.gpu_multi && power_prev == o.power_prev &&
           power_ours == o.power_ours && power_mode_prev == o.power_mode_prev && power_settings == o.power_settings &&
           access == o.access && hibernate_was_on == o.hibernate_was_on && defender_added == o.defender_added &&
           animations == o.animations;
}

// The id comes first because the registry kind finds a tweak's values by the prefix "id|". These
// keys are also saved in the file, so another format would no longer match older records.
std::string reg_backup_key(const std::string& tweak_id, RegRoot root, const std::string& path, const std::string& name) {
    return tweak_id + "|" + root_name(root) + "|" + path + "|" + name;
}

