// The keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys (access_shortcuts_off).
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "tweaks/kinds/kind_texts.h"
#include "tweaks/windows_settings.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// The three flag words are read and saved before Windows is changed, and only while the backup
// holds none. Applying twice would otherwise record the zeros written below as the user's own
// values. Unreadable flags end the apply with nothing changed, since there would be nothing to go
// back to.
Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    if (!backup.access) {
        const std::optional<AccessFlags> flags = access_flags();
        if (!flags)
            return fail(NO_ACCESS_FLAGS);
        backup.access = *flags;
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    // Zero clears the whole of each word, not just its shortcut bit, which is why the backup keeps
    // the full words and not three on/off values.
    return set_shortcut_flags(0, 0, 0);
}

// The index fixes the meaning: 0 is Sticky Keys, 1 Filter Keys, 2 Toggle Keys. The backup, the
// JSON array and the calls to set_shortcut_flags keep this same order.
std::string shortcuts_text(const AccessFlags& flags) {
    return "Sticky Keys " + on_off_text((flags[0] & HOTKEY_ACTIVE) != 0) + ", Filter Keys " + on_off_text((flags[1] & HOTKEY_ACTIVE) != 0) +
           ", Toggle Keys " + on_off_text((flags[2] & HOTKEY_ACTIVE) != 0);
}

Status preview(const Tweak&, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    const std::optional<AccessFlags> flags = access_flags();
    if (!flags)
        return Status::failure(NO_ACCESS_FLAGS);
    pc.note(PlannedChange{"Keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys", shortcuts_text(*flags),
                          shortcuts_text(AccessFlags{0, 0, 0})});
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    // With no record, each word becomes 4, the bit that details shows as on, so the revert still
    // switches the three shortcuts on.
    const AccessFlags flags = backup.access.value_or(AccessFlags{4, 4, 4});
    if (Status set = set_shortcut_flags(flags[0], flags[1], flags[2]); !set.ok())
        return set;
    // Dropped only once Windows has taken the old words, so a failed revert keeps them for another
    // try.
    backup.access.reset();
    return Status::success();
}

// One shortcut still on is enough for false: {0, HOTKEY_ACTIVE, 0} is not active. Other bits in
// the words are ignored, and flags that cannot be read count as not active.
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

// Its part of backup.json.
bool read_access(const json& j, std::optional<std::array<std::uint32_t, 3>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array() || j.size() != 3)
        return false;
    // Filled apart from `out`, so an array whose third number is bad leaves the backup without a
    // half-read record. A null, which write_access gives for no record, succeeds and leaves `out`
    // as it was.
    std::array<std::uint32_t, 3> flags{};
    for (size_t i = 0; i < 3; i++) {
        std::optional<std::uint32_t> n = json_u32(j[i]);
        if (!n)
            return false;
        flags[i] = *n;
    }
    out = flags;
    return true;
}

ordered_json write_access(const Backup& b) {
    return b.access ? ordered_json::array({(*b.access)[0], (*b.access)[1], (*b.access)[2]}) : ordered_json(nullptr);
}

bool read_access_member(const json& j, Backup& b) {
    return read_access(j, b.access);
}

}  // namespace

const KindOps& access_shortcuts_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"access", write_access, read_access_member}}};
        kind.scope = per_user_scope;
        kind.preview = preview;
        return kind;
    }();
    return ops;
}
