// The Windows power mode (power_mode_best): the Best performance overlay.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include <cctype>

#include "power/power.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// The recorded overlay's hexadecimal digits as one 128-bit number; the all-zero GUID when there is
// nothing usable.
Guid overlay_from_text(const std::optional<std::string>& text) {
    Guid guid;
    if (!text)
        return guid;
    std::string digits;
    for (char c : *text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() > 32)
        return guid;
    digits.insert(0, 32 - digits.size(), '0');
    auto hex = [&](size_t from, size_t count) { return std::stoull(digits.substr(from, count), nullptr, 16); };
    guid.data1 = static_cast<std::uint32_t>(hex(0, 8));
    guid.data2 = static_cast<std::uint16_t>(hex(8, 4));
    guid.data3 = static_cast<std::uint16_t>(hex(12, 4));
    for (size_t i = 0; i < 8; i++)
        guid.data4[i] = static_cast<std::uint8_t>(hex(16 + 2 * i, 2));
    return guid;
}

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    if (!backup.power_mode_prev) {
        backup.power_mode_prev = effective_overlay().value_or(guid_text(Guid{}));
        if (Step kept = keep_old_values(backup); !kept.ok())
            return kept;
    }
    return set_overlay(BEST_PERFORMANCE_OVERLAY);
}

// The names Windows gives the power modes in its settings.
std::string power_mode_text(const std::string& overlay) {
    if (overlay == guid_text(BEST_PERFORMANCE_OVERLAY))
        return "Best performance";
    if (overlay == guid_text(Guid{}))
        return "Balanced";
    if (overlay == "961cc777-2547-4f9d-8174-7d86181b8a7a")
        return "Best power efficiency";
    return overlay;
}

// Windows takes a power mode only on the Balanced plan, and the preview's plan may be one that a
// switch before it made active.
Status preview(const Tweak&, Backup&, const std::optional<std::string>&, PreviewPc& pc) {
    const std::optional<std::string> now = effective_overlay();
    if (!now)
        return Status::failure(NO_POWER_MODE);
    if (pc.active_plan() != std::optional<std::string>(BALANCED_SCHEME))
        return Status::failure(POWER_MODE_NEEDS_BALANCED);
    pc.note(PlannedChange{"Power mode", power_mode_text(*now), power_mode_text(guid_text(BEST_PERFORMANCE_OVERLAY))});
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    if (Status set = set_overlay(overlay_from_text(backup.power_mode_prev)); !set.ok())
        return set;
    backup.power_mode_prev.reset();
    return Status::success();
}

// Counts as done when the plan already runs the CPU at full speed.
bool active(const Tweak&, const DetectionContext& context) {
    return effective_overlay() == guid_text(BEST_PERFORMANCE_OVERLAY) || cpu_runs_full_speed(context.powercfg);
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>&, const ScanReadings& last_scan) {
    return {"Power mode: writes Best performance, last scan read " +
            (last_scan.overlay ? power_mode_text(*last_scan.overlay) : std::string("no power mode"))};
}

bool recorded(const Backup& backup, const std::string& id) {
    return id == tweak_id::POWER_MODE_BEST && backup.power_mode_prev;
}

// Its part of backup.json.
ordered_json write_power_mode_prev(const Backup& b) {
    return optional_text(b.power_mode_prev);
}

bool read_power_mode_prev(const json& j, Backup& b) {
    return read_optional_text(j, b.power_mode_prev);
}

}  // namespace

const KindOps& power_mode_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"power_mode_prev", write_power_mode_prev, read_power_mode_prev}}};
        kind.preview = preview;
        kind.state_reads_plan = true;
        return kind;
    }();
    return ops;
}
