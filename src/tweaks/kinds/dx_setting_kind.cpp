// A setting inside DirectXUserGlobalSettings (windowed_opt).
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "tweaks/apply_revert.h"

namespace {

Step apply(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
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

Step revert(const Tweak& tweak, Backup& backup, const std::optional<std::string>&) {
    auto recorded = backup.dx.find(tweak.id);
    const std::optional<std::string> value =
        recorded != backup.dx.end() ? recorded->second : std::optional<std::string>(tweak.dx.default_value);
    if (Status written = set_dx_setting(tweak.dx.name, value); !written.ok())
        return written;
    backup.dx.erase(tweak.id);
    return Status::success();
}

bool active(const Tweak& tweak, const DetectionContext&) {
    for (const auto& [name, value] : dx_settings())
        if (name == tweak.dx.name && value == tweak.dx.want)
            return true;
    return false;
}

std::vector<std::string> details(const Tweak& tweak, const std::optional<std::string>&, const ScanReadings&) {
    std::string now = "absent";
    for (const auto& [name, value] : dx_settings())
        if (name == tweak.dx.name)
            now = name + "=" + value;
    return {std::string("HKCU\\") + GPU_PREFERENCES_KEY + "\\" + DX_GLOBAL_SETTINGS + ": writes " + tweak.dx.name + "=" +
            tweak.dx.want + ", now " + now};
}

bool recorded(const Backup& backup, const std::string& id) {
    return backup.dx.count(id) != 0;
}

}  // namespace

const KindOps& dx_setting_kind() {
    static const KindOps ops{apply, revert, active, details, recorded};
    return ops;
}
