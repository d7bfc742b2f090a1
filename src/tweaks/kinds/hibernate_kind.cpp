// Hibernation (hibernate_off), switched through powercfg.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "power/power.h"
#include "tweaks/details.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// Records the old state only when none is recorded, so a repeated apply can't replace the user's
// setting with the off state that an earlier apply made.
Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    if (!backup.hibernate_was_on) {
        // Anything but a DWORD of 0 counts as on, the same test that preview uses and the reverse
        // of the one in active.
        backup.hibernate_was_on = read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled") != RegValue::Dword(0);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_hibernate(false);
}

// powercfg's switch also sets HibernateEnabled, which is how Windows tells it.
Status preview(const Tweak&, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    // Read through pc, so a change that an earlier step of the same preview noted can count;
    // nothing is recorded or switched here.
    const bool on = pc.read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled") != RegValue::Dword(0);
    pc.note(PlannedChange{"Hibernation", on_off_text(on), on_off_text(false)});
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    // With no record hibernation is switched on, the default. A recorded false skips the call: if
    // HibernateEnabled was 0 before apply, revert leaves it off and only drops the record.
    if (backup.hibernate_was_on.value_or(true))
        if (Status set = set_hibernate(true); !set.ok())
            return set;
    // Reached only when the switch worked or wasn't needed, so a failed powercfg call keeps the
    // record for a retry.
    backup.hibernate_was_on.reset();
    return Status::success();
}

bool active(const Tweak&, const DetectionContext&) {
    return read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled") == RegValue::Dword(0);
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>&, const ScanReadings&) {
    return {"Hibernation (powercfg /hibernate off)",
            std::string("HKLM\\") + POWER_KEY + "\\HibernateEnabled: now " +
                reg_value_text(read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled"))};
}

bool recorded(const Backup& backup, const std::string& id) {
    // Tests that a value is recorded, not what it is: a recorded false counts too.
    return id == tweak_id::HIBERNATE_OFF && backup.hibernate_was_on;
}

// Its part of backup.json.
ordered_json write_hibernate_was_on(const Backup& b) {
    return optional_text(b.hibernate_was_on);
}

bool read_hibernate_was_on(const json& j, Backup& b) {
    return read_optional_bool(j, b.hibernate_was_on);
}

}  // namespace

const KindOps& hibernate_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"hibernate_was_on", write_hibernate_was_on, read_hibernate_was_on}}};
        kind.preview = preview;
        return kind;
    }();
    return ops;
}
