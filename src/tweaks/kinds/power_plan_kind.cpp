// The power plan tweak (power_plan): a copy of Ultimate Performance that the program creates and
// makes active.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/power_words.h"
#include "tweaks/records/backup_values.h"

#include "power/power.h"
#include "tweaks/kinds/kind_texts.h"
#include "tweaks/records/backup_file.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// Works in a fixed order: read the active plan, choose the GUID, record and save, create the plan
// if needed, then activate it. A failed activation leaves the records in place, so revert can
// still restore the old plan and delete the new one.
Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    const std::optional<std::string> active = active_scheme();
    if (!active)
        return fail(NO_ACTIVE_PLAN);
    // The plan is recorded before it is made: a program ended while powercfg makes it leaves a
    // plan that the revert knows and deletes, instead of one that nobody deletes.
    const bool reuse = backup.power_ours && scheme_exists(*backup.power_ours);
    // A recorded plan is used again only while it still exists; if the user deleted it, the fixed
    // GUID is taken and the plan is made anew.
    const std::string ours = reuse ? *backup.power_ours : ULTIMATE_PLAN_GUID;
    // Copied before the two records below change, so that a failed creation can put back exactly
    // what was there.
    const Backup before = backup;
    // The program's own plan is never recorded as the previous one, and an existing record stays.
    // With Balanced active, the first apply records Balanced; a second one, with ours now active,
    // leaves that as it is.
    if (*active != ours && !backup.power_prev)
        backup.power_prev = *active;
    backup.power_ours = ours;
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    if (!reuse) {
        // The plan can exist without a usable record of it; then it is taken over and renamed, not
        // duplicated onto a GUID already in use.
        if (!scheme_exists(ours)) {
            if (Result<std::string> created = duplicate_scheme(ULTIMATE_TEMPLATE, ours); !created.ok()) {
                backup = before;  // nothing was made: nothing to revert
                (void)save_backup(backup);
                // The creation error is the one reported, whatever the second save answered.
                return fail(created.error());
            }
        }
        (void)rename_scheme(ours, ULTIMATE_PLAN_NAME);
    }
    return set_active(ours);
}

// Makes the same choices as apply, but asks and changes pc, and records in the backup it is given
// without saving it.
Status preview(const Tweak&, Backup& backup, const std::optional<std::string>&, PreviewPc& pc) {
    const std::optional<std::string> active = pc.active_plan();
    if (!active)
        return Status::failure(NO_ACTIVE_PLAN);
    const bool reuse = backup.power_ours && pc.plan_exists(*backup.power_ours);
    const std::string ours = reuse ? *backup.power_ours : ULTIMATE_PLAN_GUID;
    if (*active != ours && !backup.power_prev)
        backup.power_prev = *active;
    backup.power_ours = ours;
    if (!reuse) {
        // make_plan takes the name along, so only a plan that is already there needs the separate
        // rename.
        if (!pc.plan_exists(ours))
            pc.make_plan(ours, ULTIMATE_TEMPLATE, ULTIMATE_PLAN_NAME);
        else
            pc.rename_plan(ours, ULTIMATE_PLAN_NAME);
    }
    pc.activate_plan(ours);
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    // Without a recorded plan, Balanced becomes active.
    const std::string restore = backup.power_prev.value_or(BALANCED_SCHEME);
    // Comes before the deletion because Windows refuses to delete the active plan. If it fails,
    // both records stay for another try.
    if (Status activated = set_active(restore); !activated.ok())
        return activated;
    if (backup.power_ours) {
        (void)delete_scheme(*backup.power_ours);
        backup.power_ours.reset();
    }
    backup.power_prev.reset();
    return Status::success();
}

// True in two cases: the recorded plan is the active one, or the active plan already runs the CPU
// at full speed, whoever made it.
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
            "Active plan at the last scan: " + (last_scan.active_plan ? plan_name_of(*last_scan.active_plan) : "unknown")};
}

bool recorded(const Backup& backup, const std::string& id) {
    // Only power_prev decides; power_ours by itself doesn't count as a record.
    return id == tweak_id::POWER_PLAN && backup.power_prev;
}

// Its part of backup.json.
ordered_json write_power_prev(const Backup& b) {
    return optional_text(b.power_prev);
}

bool read_power_prev(const json& j, Backup& b) {
    return read_optional_text(j, b.power_prev);
}

ordered_json write_power_ours(const Backup& b) {
    return optional_text(b.power_ours);
}

bool read_power_ours(const json& j, Backup& b) {
    return read_optional_text(j, b.power_ours);
}

}  // namespace

const KindOps& power_plan_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"power_prev", write_power_prev, read_power_prev}, {"power_ours", write_power_ours, read_power_ours}}};
        // Apply and revert both end with a different plan active, which can change what other
        // tweaks' detection finds.
        kind.switches_power_plan = true;
        kind.preview = preview;
        return kind;
    }();
    return ops;
}
