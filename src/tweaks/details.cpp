#include "tweaks/details.h"

#include "game/locator.h"
#include "power/power.h"
#include "tweaks/windows_settings.h"

namespace {

std::string reg_line(RegRoot root, const std::string& path, const std::string& name, const std::string& writes) {
    return std::string(root_name(root)) + "\\" + path + "\\" + name + ": writes " + writes + ", now " +
           reg_value_text(read_value(root, path, name));
}

std::string on_off(bool on) {
    return on ? "on" : "off";
}

}  // namespace

std::string reg_value_text(const RegValue& value) {
    switch (value.kind) {
    case RegValue::Kind::Dword: return "Dword " + std::to_string(value.dword);
    case RegValue::Kind::Str: return "Str \"" + value.str + "\"";
    case RegValue::Kind::Bin: return "Bin (" + std::to_string(value.bin.size()) + " bytes)";
    case RegValue::Kind::Missing: return "absent";
    }
    return "absent";
}

std::vector<std::string> tweak_details(const Tweak& tweak, const std::optional<std::string>& game_folder,
                                       const ScanReadings& last_scan) {
    std::vector<std::string> lines;
    switch (tweak.kind) {
    case TweakKind::Registry:
        for (const RegTarget& t : tweak.targets)
            lines.push_back(reg_line(t.root, t.path, t.name, reg_value_text(t.want)));
        break;
    case TweakKind::DxSetting: {
        std::string now = "absent";
        for (const auto& [name, value] : dx_settings())
            if (name == tweak.dx.name)
                now = name + "=" + value;
        lines.push_back(std::string("HKCU\\") + GPU_PREFERENCES_KEY + "\\" + DX_GLOBAL_SETTINGS + ": writes " +
                        tweak.dx.name + "=" + tweak.dx.want + ", now " + now);
        break;
    }
    case TweakKind::GpuPreference: {
        const std::vector<std::string> exes = game_folder ? find_game_exes(*game_folder) : std::vector<std::string>{};
        if (exes.empty())
            lines.push_back("One GPU preference per game executable: the game was not found yet");
        for (const std::string& exe : exes)
            lines.push_back(reg_line(RegRoot::HKCU, GPU_PREFERENCES_KEY, exe, "Str \"GpuPreference=2;\""));
        break;
    }
    case TweakKind::PowerPlan:
        lines.push_back(std::string("Power plan: a copy of Ultimate Performance named \"") + ULTIMATE_PLAN_NAME +
                        "\", made active");
        lines.push_back("Active plan at the last scan: " + last_scan.active_plan.value_or("unknown"));
        break;
    case TweakKind::PowerSetting:
        for (const std::string& setting : tweak.power.settings) {
            auto read = last_scan.ac_values.find(setting);
            std::string now = "not on this PC";
            if (read != last_scan.ac_values.end() && read->second.found)
                now = std::to_string(read->second.value);
            lines.push_back("Power setting " + setting + " (plugged in, active plan): writes " +
                            std::to_string(tweak.power.want) + ", last scan read " + now);
        }
        break;
    case TweakKind::PowerMode:
        lines.push_back("Power mode: Best performance (" + guid_text(BEST_PERFORMANCE_OVERLAY) + "), last scan read " +
                        last_scan.overlay.value_or("no power mode"));
        break;
    case TweakKind::AccessShortcuts: {
        const std::optional<AccessFlags> flags = access_flags();
        std::string now = "unknown";
        if (flags)
            now = "Sticky Keys " + on_off((*flags)[0] & 4) + ", Filter Keys " + on_off((*flags)[1] & 4) +
                  ", Toggle Keys " + on_off((*flags)[2] & 4);
        lines.push_back("Keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys: switched off, now " + now);
        break;
    }
    case TweakKind::Hibernate:
        lines.push_back("Hibernation (powercfg /hibernate off)");
        lines.push_back(std::string("HKLM\\") + POWER_KEY + "\\HibernateEnabled: now " +
                        reg_value_text(read_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled")));
        break;
    case TweakKind::DefenderExclusion:
        if (!game_folder) {
            lines.push_back("Defender exclusions for the game folder: the game was not found yet");
            break;
        }
        for (const std::string& folder : defender_folders(*game_folder)) {
            std::string listed = "not read";
            if (last_scan.exclusions) {
                listed = "not listed";
                for (const std::string& entry : *last_scan.exclusions)
                    if (same_exclusion(folder, entry))
                        listed = "listed";
            }
            lines.push_back("Defender exclusion " + folder + ": " + listed + " at the last scan");
        }
        break;
    case TweakKind::Animations: {
        const std::optional<AnimationSwitches> now = animation_switches();
        lines.push_back("Window animations (client area, minimize and maximize): switched off, now " +
                        (now ? on_off(now->client_area) + ", " + on_off(now->minimize_maximize) : std::string("unknown")));
        break;
    }
    }
    return lines;
}
