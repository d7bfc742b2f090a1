// Window animations (animations_off): the client-area and the minimize/maximize animations.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "tweaks/windows_settings.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// The old pair is recorded only while the backup has none, so a second apply cannot replace it
// with the off values set below. If the record cannot be kept, the function returns before the
// animations are touched.
Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    if (!backup.animations) {
        const std::optional<AnimationSwitches> now = animation_switches();
        // An unreadable state does not stop the apply: it is recorded as both on, the same pair
        // that revert uses when it finds no record.
        backup.animations = now ? std::make_pair(now->client_area, now->minimize_maximize) : std::make_pair(true, true);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_animation_switches(false, false);
}

Status preview(const Tweak&, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    const std::optional<AnimationSwitches> now = animation_switches();
    // A failed reading shows as "unknown" instead of failing the preview, in line with apply,
    // which also goes on without one.
    pc.note(PlannedChange{"Window animations (client area, minimize and maximize)",
                          now ? on_off_text(now->client_area) + ", " + on_off_text(now->minimize_maximize) : "unknown",
                          "off, off"});
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    // The first value is the client area and the second minimize/maximize. The JSON array has the
    // same order, so swapping them in one place would restore each switch with the other's value.
    const std::pair<bool, bool> old = backup.animations.value_or(std::make_pair(true, true));
    if (Status set = set_animation_switches(old.first, old.second); !set.ok())
        return set;
    // Forgotten only after the switches were set; on a failure above, the old pair stays available
    // for the next revert.
    backup.animations.reset();
    return Status::success();
}

bool active(const Tweak&, const DetectionContext&) {
    const std::optional<AnimationSwitches> switches = animation_switches();
    // Both must be read as off: client area off with minimize/maximize still on is not active, and
    // neither is a state that cannot be read.
    return switches && !switches->client_area && !switches->minimize_maximize;
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>&, const ScanReadings&) {
    const std::optional<AnimationSwitches> now = animation_switches();
    return {"Window animations (client area, minimize and maximize): switched off, now " +
            (now ? on_off_text(now->client_area) + ", " + on_off_text(now->minimize_maximize) : std::string("unknown"))};
}

bool recorded(const Backup& backup, const std::string& id) {
    // Tests that a pair is there, not what it holds: a user who already had both animations off
    // has a record of (false, false), which still counts.
    return id == tweak_id::ANIMATIONS_OFF && backup.animations;
}

// Its part of backup.json.
bool read_animations(const json& j, std::optional<std::pair<bool, bool>>& out) {
    if (j.is_null())
        return true;
    // Exactly two JSON booleans are accepted; [1, 0] is refused, because numbers are not booleans.
    // Null means no record and is handled above.
    if (!j.is_array() || j.size() != 2 || !j[0].is_boolean() || !j[1].is_boolean())
        return false;
    out = std::make_pair(j[0].get<bool>(), j[1].get<bool>());
    return true;
}

ordered_json write_animations(const Backup& b) {
    return b.animations ? ordered_json::array({b.animations->first, b.animations->second}) : ordered_json(nullptr);
}

bool read_animations_member(const json& j, Backup& b) {
    return read_animations(j, b.animations);
}

}  // namespace

const KindOps& animations_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"animations", write_animations, read_animations_member}}};
        kind.scope = per_user_scope;
        kind.preview = preview;
        return kind;
    }();
    return ops;
}
