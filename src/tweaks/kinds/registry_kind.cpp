// Registry tweaks: a list of values written under their keys (game_mode, hags, game_dvr_off, ...),
// and the rules of the registry tweaks whose state says more than their values: HAGS, the game's
// priority, the delivery optimization mode; and the mouse values, which Windows takes only when told.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"
#include "tweaks/kinds/registry_kind.h"

#include <cctype>

#include "text/unicode.h"
#include "tweaks/details.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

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

TweakState on_off(bool active) {
    return active ? TweakState::Active : TweakState::Off;
}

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

Status preview(const Tweak& tweak, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    for (const RegTarget& t : tweak.targets)
        pc.write_value(t.root, t.path, t.name, t.want);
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

// Windows sets the game's priority itself from Image File Execution Options: above normal (6) and
// high (3) both count as done.
bool priority_raised(const Tweak& tweak) {
    for (const RegTarget& t : tweak.targets) {
        const RegValue value = read_value(t.root, t.path, t.name);
        if (value != RegValue::Dword(6) && value != RegValue::Dword(3))
            return false;
    }
    return true;
}

// Only "devices on the internet" (2) and the Internet-only mode (3) upload to other PCs.
bool no_peer_uploads(const Tweak& tweak) {
    const RegTarget& mode = tweak.targets.front();
    const RegValue value = read_value(mode.root, mode.path, mode.name);
    return value != RegValue::Dword(2) && value != RegValue::Dword(3);
}

TweakState state(const Tweak& tweak, const DetectionContext& context) {
    if (tweak.id == tweak_id::HAGS) {
        const RegTarget& hw = tweak.targets.front();
        return hags_state(read_value(hw.root, hw.path, hw.name) == RegValue::Dword(2), gpu_scheduling());
    }
    if (tweak.id == tweak_id::FINALS_PRIORITY)
        return on_off(priority_raised(tweak));
    if (tweak.id == tweak_id::DELIVERY_OPT_OFF)
        return on_off(no_peer_uploads(tweak));
    return on_off(active(tweak, context));
}

void after_switch(const Tweak& tweak) {
    if (tweak.id == tweak_id::MOUSE_ACCEL_OFF)
        refresh_mouse();
}

// HAGS shows its restart in its own state ("Switched on, becomes active after your next restart").
bool restart_notice(const Tweak& tweak) {
    return tweak.needs_restart && tweak.id != tweak_id::HAGS;
}

// Its part of backup.json.
ordered_json write_reg(const Backup& b) {
    return reg_map_json(b.reg);
}

bool read_reg(const json& j, Backup& b) {
    return read_reg_map(j, b.reg);
}

// A tweak that writes any of the user's values is the user's: as another account it would be half done.
TweakScope scope(const Tweak& tweak) {
    for (const RegTarget& target : tweak.targets)
        if (target.root == RegRoot::HKCU)
            return TweakScope::ThisUser;
    return TweakScope::WholePc;
}

}  // namespace

TweakState hags_state(bool registry_on, const std::optional<GpuScheduling>& adapters) {
    if (!adapters)
        return on_off(registry_on);
    if (!adapters->supported)
        return TweakState::NotAvailable;
    if (adapters->running)
        return TweakState::Active;
    return registry_on ? TweakState::PendingRestart : TweakState::Off;
}

void refresh_mouse() {
    const char* path = "Control Panel\\Mouse";
    apply_mouse_parameters(parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold1")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold2")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseSpeed")));
}

const KindOps& registry_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"reg", write_reg, read_reg}}, preview, state, after_switch,
                     restart_notice};
        kind.scope = scope;
        return kind;
    }();
    return ops;
}
