// The keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys (access_shortcuts_off).
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "tweaks/kinds/kind_texts.h"
#include "tweaks/windows_settings.h"

namespace {

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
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

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    const AccessFlags flags = backup.access.value_or(AccessFlags{4, 4, 4});
    if (Status set = set_shortcut_flags(flags[0], flags[1], flags[2]); !set.ok())
        return set;
    backup.access.reset();
    return Status::success();
}

bool active(const Tweak&, const DetectionContext&) {
    const std::optional<AccessFlags> flags = access_flags();
    if (!flags)
        return false;
    for (std::uint32_t word : *flags)
        if (word & HOTKEY_ACTIVE)
            return false;
    return true;
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>&, const ScanReadings&) {
    const std::optional<AccessFlags> flags = access_flags();
    std::string now = "unknown";
    if (flags)
        now = "Sticky Keys " + on_off_text((*flags)[0] & 4) + ", Filter Keys " + on_off_text((*flags)[1] & 4) +
              ", Toggle Keys " + on_off_text((*flags)[2] & 4);
    return {"Keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys: switched off, now " + now};
}

bool recorded(const Backup& backup, const std::string& id) {
    return id == tweak_id::ACCESS_SHORTCUTS_OFF && backup.access;
}

}  // namespace

const KindOps& access_shortcuts_kind() {
    static const KindOps ops{apply, revert, active, details, recorded};
    return ops;
}
