#include "tweaks/states.h"

#include <functional>

#include "core/run_together.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "text/ascii.h"
#include "text/unicode.h"
#include "tweaks/kinds/kind_ops.h"

namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TweakState on_off(bool active) {
    return active ? TweakState::Active : TweakState::Off;
}

bool x3d_sensitive(const std::string& id) {
    return id == tweak_id::CORE_PARKING_OFF || id == tweak_id::POWER_PLAN;
}

// Every powercfg question a scan asks.
std::vector<std::vector<std::string>> scan_questions(const std::vector<Tweak>& tweaks) {
    std::vector<std::vector<std::string>> calls = {active_scheme_args(), ac_value_args("SUB_PROCESSOR", "PROCTHROTTLEMIN")};
    for (const Tweak& tweak : tweaks)
        if (tweak.kind == TweakKind::PowerSetting)
            for (const std::string& setting : tweak.power.settings)
                calls.push_back(ac_value_args(tweak.power.subgroup, setting));
    return calls;
}

}  // namespace

bool same_exclusion(std::string a, std::string b) {
    while (!a.empty() && a.back() == '\\')
        a.pop_back();
    while (!b.empty() && b.back() == '\\')
        b.pop_back();
    return ascii_equal_ignoring_case(a, b);
}

TweakState hags_state(bool registry_on, const std::optional<GpuScheduling>& adapters) {
    if (!adapters)
        return on_off(registry_on);
    if (!adapters->supported)
        return TweakState::NotAvailable;
    if (adapters->running)
        return TweakState::Active;
    return registry_on ? TweakState::PendingRestart : TweakState::Off;
}

TweakState detect_state(const Tweak& tweak, const DetectionContext& context) {
    if (context.dual_ccd_x3d && x3d_sensitive(tweak.id) && !applied_by_us(context.backup, tweak.id))
        return TweakState::NotAvailable;
    if (tweak.id == tweak_id::HAGS) {
        const RegTarget& hw = tweak.targets.front();
        return hags_state(read_value(hw.root, hw.path, hw.name) == RegValue::Dword(2), gpu_scheduling());
    }
    if (tweak.custom_check)
        return on_off(tweak.custom_check());
    return on_off(kind_ops(tweak.kind).active(tweak, context));
}

std::vector<TweakState> scan_all(const std::vector<Tweak>& tweaks, const Backup& backup,
                                 const std::optional<std::string>& game_folder, bool dual_ccd_x3d,
                                 ScanReadings* readings, size_t powercfg_at_once) {
    // The slow questions of a scan are asked at the same time: the powercfg calls and, when the
    // game is known, the Defender exclusions (PowerShell, when the registry does not list them).
    PowercfgMemo memo;
    std::optional<std::vector<std::string>> exclusions;
    std::vector<std::function<void()>> questions{[&] { memo.prefetch(scan_questions(tweaks), powercfg_at_once); }};
    if (game_folder)
        questions.push_back([&exclusions] { exclusions = current_exclusions(); });
    run_together(questions);
    const DetectionContext context{backup, game_folder, dual_ccd_x3d, memo.runner(), exclusions};
    std::vector<TweakState> states;
    states.reserve(tweaks.size());
    for (const Tweak& tweak : tweaks)
        states.push_back(detect_state(tweak, context));
    if (readings) {
        // The memo answers from what it already holds: no new process.
        const PowercfgRunner run = memo.runner();
        readings->active_plan = active_scheme(run);
        readings->ac_values.clear();
        for (const Tweak& tweak : tweaks)
            for (const std::string& setting : tweak.power.settings)
                readings->ac_values[setting] = read_ac_value(tweak.power.subgroup, setting, run);
        readings->overlay = effective_overlay();
        readings->exclusions = exclusions;
    }
    return states;
}

bool applied_by_us(const Backup& backup, const std::string& id) {
    for (const KindOps* kind : all_kind_ops())
        if (kind->recorded(backup, id))
            return true;
    return false;
}

std::string state_text(const Tweak& tweak, TweakState state, const Backup& backup, const FirstScan& first_scan,
                       bool dual_ccd_x3d) {
    switch (state) {
    case TweakState::Off: return "Can be optimized";
    case TweakState::PendingRestart:
        return "Switched on, becomes active after your next restart (no need to switch it on again)";
    case TweakState::NotAvailable:
        if (dual_ccd_x3d && x3d_sensitive(tweak.id))
            return "Skipped on your AMD X3D CPU: it needs the Balanced plan and core parking to keep THE FINALS on "
                   "the 3D V-Cache cores. Use \"Windows power mode: Best performance\" instead.";
        return "Not available on this PC (your graphics card or driver doesn't support it)";
    case TweakState::Active: {
        if (applied_by_us(backup, tweak.id))
            return "Optimized by Zintra Boost (your old value is backed up)";
        auto first = first_scan.states.find(tweak.id);
        if (first != first_scan.states.end() && first->second)
            return "Already optimized before Zintra Boost (first scan " + first_scan.date + ")";
        return "Already optimized (changed outside Zintra Boost)";
    }
    }
    return "";
}

std::vector<std::pair<std::string, std::string>> dx_settings() {
    std::vector<std::pair<std::string, std::string>> pairs;
    const RegValue value = read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS);
    if (value.kind != RegValue::Kind::Str)
        return pairs;
    size_t start = 0;
    while (start <= value.str.size()) {
        size_t end = value.str.find(';', start);
        if (end == std::string::npos)
            end = value.str.size();
        const std::string piece = value.str.substr(start, end - start);
        if (!trim_text(piece).empty()) {
            const size_t equals = piece.find('=');
            if (equals == std::string::npos)
                pairs.emplace_back(piece, "");
            else
                pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        }
        start = end + 1;
    }
    return pairs;
}

std::vector<std::string> defender_folders(const std::string& game_folder) {
    std::vector<std::string> folders = {game_folder};
    const std::string program_files =
        environment_variable("ProgramFiles(x86)").value_or("C:\\Program Files (x86)");
    for (const char* eac : {"EasyAntiCheat_EOS", "EasyAntiCheat"}) {
        const std::string folder = program_files + "\\" + eac;
        if (is_directory(folder))
            folders.push_back(folder);
    }
    return folders;
}

std::vector<std::string> current_exclusions() {
    std::vector<std::string> exclusions;
    for (const auto& [name, value] : list_values(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths"))
        exclusions.push_back(name);
    if (!exclusions.empty())
        return exclusions;
    Result<std::string> listed = run_defender_ps("(Get-MpPreference).ExclusionPath -join \"`n\"");
    if (!listed.ok())
        return exclusions;
    const std::string& text = listed.value();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim_text(text.substr(start, end - start));
        if (!line.empty() && !starts_with(line, "N/A"))
            exclusions.push_back(line);
        start = end + 1;
    }
    return exclusions;
}
