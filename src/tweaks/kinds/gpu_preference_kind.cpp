// The per-game GPU preference (finals_gpu): one value per game executable, named by its path.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "game_files/game_files.h"
#include "tweaks/kinds/kind_texts.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>& game_folder) {
    if (!game_folder)
        return fail(GAME_NOT_FOUND);
    const std::vector<std::string> exes = find_game_exes(*game_folder);
    // Every executable's old value is gathered first and saved once, before the first write. A
    // path already in the map keeps its earlier value, while an executable found only now is
    // added, so applying again after the game gained one does not lose the originals.
    for (const std::string& exe : exes)
        if (!backup.gpu_multi.count(exe))
            backup.gpu_multi[exe] = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    // A failure partway leaves the earlier executables changed, but all of them are recorded by
    // now, so a revert can restore each one.
    for (const std::string& exe : exes)
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, RegValue::Str("GpuPreference=2;"));
            !written.ok())
            return written;
    return Status::success();
}

// A preference as Windows' graphics settings name it; another text as it is.
std::string preference_text(const RegValue& value) {
    if (value.kind == RegValue::Kind::Str) {
        const char* const names[] = {"Let Windows decide", "Power saving", "High performance"};
        for (int i = 0; i < 3; i++)
            if (value.str.find("GpuPreference=" + std::to_string(i) + ";") != std::string::npos)
                return names[i];
    }
    return reg_value_text(value);
}

Status preview(const Tweak&, Backup&, const std::optional<std::string>& game_folder, PreviewPc& pc) {
    if (!game_folder)
        return Status::failure(GAME_NOT_FOUND);
    const RegValue wanted = RegValue::Str("GpuPreference=2;");
    for (const std::string& exe : find_game_exes(*game_folder)) {
        const RegValue now = pc.read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
        pc.write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, wanted, "", false);
        if (now != wanted)
            pc.note(PlannedChange{"GPU preference of " + exe, preference_text(now), preference_text(wanted)});
    }
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>& game_folder) {
    // An old single-executable entry counts as recorded: the preferences are then not deleted.
    const bool restored_single = backup.gpu.has_value();
    if (backup.gpu) {
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, backup.gpu->first, backup.gpu->second);
            !written.ok())
            return written;
        // The single entry is cleared only after its write, like those of the map below; what
        // remains recorded after a failure is what has still to be restored.
        backup.gpu.reset();
    }
    // By now the single entry has been reset, which is why its presence was noted before the
    // restore. Without that note, a backup holding only this entry would look empty and the value
    // just restored would be deleted below.
    const bool had_entries = !backup.gpu_multi.empty() || restored_single;
    // The paths come from the record and not from the game folder, so old values return even if
    // the game was moved or is no longer found. Each entry is erased after its own write, and a
    // repeated revert goes on from the one that failed.
    while (!backup.gpu_multi.empty()) {
        auto first = backup.gpu_multi.begin();
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, first->first, first->second); !written.ok())
            return written;
        backup.gpu_multi.erase(first);
    }
    // Only with no record of either form are the preferences of the executables found now removed.
    // If the game folder is unknown as well, there is nothing to do and the revert succeeds.
    if (!had_entries && game_folder)
        for (const std::string& exe : find_game_exes(*game_folder))
            if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, RegValue::Missing()); !written.ok())
                return written;
    return Status::success();
}

bool active(const Tweak&, const DetectionContext& context) {
    if (!context.game_folder)
        return false;
    const std::vector<std::string> exes = find_game_exes(*context.game_folder);
    // Without this, a folder with no executables would pass the loop below unchecked and count as
    // active.
    if (exes.empty())
        return false;
    for (const std::string& exe : exes) {
        const RegValue value = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
        // Searches within the text instead of comparing it whole, so "GpuPreference=2;Other=1;"
        // counts as set, while "GpuPreference=1;" or a missing value on a single executable makes
        // the tweak not active.
        if (value.kind != RegValue::Kind::Str || value.str.find("GpuPreference=2") == std::string::npos)
            return false;
    }
    return true;
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>& game_folder, const ScanReadings&) {
    std::vector<std::string> lines;
    const std::vector<std::string> exes = game_folder ? find_game_exes(*game_folder) : std::vector<std::string>{};
    if (exes.empty())
        lines.push_back("One GPU preference per game executable: the game was not found yet");
    for (const std::string& exe : exes)
        lines.push_back(reg_line(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, "\"GpuPreference=2;\""));
    return lines;
}

bool recorded(const Backup& backup, const std::string& id) {
    // Either form is enough, as revert restores both.
    return id == tweak_id::FINALS_GPU && (backup.gpu || !backup.gpu_multi.empty());
}

// Its part of backup.json.
bool read_gpu(const json& j, std::optional<std::pair<std::string, RegValue>>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array() || j.size() != 2 || !j[0].is_string())
        return false;
    // The second element is parsed before `out` is set, so a bad registry value leaves no path
    // recorded without its old value.
    std::optional<RegValue> value = reg_value_from(j[1]);
    if (!value)
        return false;
    out = std::make_pair(j[0].get<std::string>(), *value);
    return true;
}

ordered_json write_gpu(const Backup& b) {
    return b.gpu ? ordered_json::array({b.gpu->first, reg_value_json(b.gpu->second)}) : ordered_json(nullptr);
}

bool read_gpu_member(const json& j, Backup& b) {
    return read_gpu(j, b.gpu);
}

ordered_json write_gpu_multi(const Backup& b) {
    return reg_map_json(b.gpu_multi);
}

bool read_gpu_multi(const json& j, Backup& b) {
    return read_reg_map(j, b.gpu_multi);
}

}  // namespace

const KindOps& gpu_preference_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"gpu", write_gpu, read_gpu_member}, {"gpu_multi", write_gpu_multi, read_gpu_multi}}};
        kind.scope = per_user_scope;
        kind.preview = preview;
        kind.needs_game_folder = true;
        return kind;
    }();
    return ops;
}
