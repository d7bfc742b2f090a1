// The power plan tweak (power_plan): a copy of Ultimate Performance that the program creates and
// makes active.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "power/power.h"
#include "tweaks/apply_revert.h"

namespace {

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    const std::optional<std::string> active = active_scheme();
    if (!active)
        return fail(NO_ACTIVE_PLAN);
    std::string ours;
    bool created = false;
    if (backup.power_ours && scheme_exists(*backup.power_ours)) {
        ours = *backup.power_ours;
    } else {
        Result<std::string> made = duplicate_scheme(ULTIMATE_TEMPLATE);
        if (!made.ok())
            return fail(made.error());
        ours = made.value();
        created = true;
        (void)rename_scheme(ours, ULTIMATE_PLAN_NAME);
    }
    if (*active != ours && !backup.power_prev)
        backup.power_prev = *active;
    backup.power_ours = ours;
    if (Step kept = keep_old_values(backup); !kept.ok()) {
        if (created)
            (void)delete_scheme(ours);  // unused and unrecorded: it would stay behind for good
        return kept;
    }
    return set_active(ours);
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    const std::string restore = backup.power_prev.value_or(BALANCED_SCHEME);
    if (Status activated = set_active(restore); !activated.ok())
        return activated;
    if (backup.power_ours) {
        (void)delete_scheme(*backup.power_ours);
        backup.power_ours.reset();
    }
    backup.power_prev.reset();
    return Status::success();
}

bool active(const Tweak&, const DetectionContext& context) {
    if (context.backup.power_ours) {
        const std::optional<std::string> plan = active_scheme(context.powercfg);
        if (plan && *plan == *context.backup.power_ours)
            return true;
    }
    return cpu_runs_full_speed(context.powercfg);
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>&, const ScanReadings& last_scan) {
    return {std::string("Power plan: a copy of Ultimate Performance named \"") + ULTIMATE_PLAN_NAME + "\", made active",
            "Active plan at the last scan: " + last_scan.active_plan.value_or("unknown")};
}

bool recorded(const Backup& backup, const std::string& id) {
    return id == tweak_id::POWER_PLAN && backup.power_prev;
}

}  // namespace

const KindOps& power_plan_kind() {
    static const KindOps ops{apply, revert, active, details, recorded};
    return ops;
}
