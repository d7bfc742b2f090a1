// The per-game GPU preference (finals_gpu): one value per game executable, named by its path.
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"

#include "game/locator.h"
#include "tweaks/kinds/kind_texts.h"

namespace {

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>& game_folder) {
    if (!game_folder)
        return fail(GAME_NOT_FOUND);
    const std::vector<std::string> exes = find_game_exes(*game_folder);
    for (const std::string& exe : exes)
        if (!backup.gpu_multi.count(exe))
            backup.gpu_multi[exe] = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
    if (Step kept = keep_old_values(backup); !kept.ok())
        return kept;
    for (const std::string& exe : exes)
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, RegValue::Str("GpuPreference=2;"));
            !written.ok())
            return written;
    return Status::success();
}

Step revert(const Tweak&, Backup& backup, const std::optional<std::string>& game_folder) {
    // An old single-executable entry counts as recorded: the preferences are then not deleted.
    const bool restored_single = backup.gpu.has_value();
    if (backup.gpu) {
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, backup.gpu->first, backup.gpu->second);
            !written.ok())
            return written;
        backup.gpu.reset();
    }
    const bool had_entries = !backup.gpu_multi.empty() || restored_single;
    while (!backup.gpu_multi.empty()) {
        auto first = backup.gpu_multi.begin();
        if (Status written = write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, first->first, first->second); !written.ok())
            return written;
        backup.gpu_multi.erase(first);
    }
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
    if (exes.empty())
        return false;
    for (const std::string& exe : exes) {
        const RegValue value = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe);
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
        lines.push_back(reg_line(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, "Str \"GpuPreference=2;\""));
    return lines;
}

bool recorded(const Backup& backup, const std::string& id) {
    return id == tweak_id::FINALS_GPU && (backup.gpu || !backup.gpu_multi.empty());
}

}  // namespace

const KindOps& gpu_preference_kind() {
    static const KindOps ops{apply, revert, active, details, recorded};
    return ops;
}
