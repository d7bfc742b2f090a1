#pragma once
// The fixed catalog of 22 Windows-setting tweaks. Ids are stable: the backup and the first-scan
// record store their data under them.
#include <cstdint>
#include <string>
#include <vector>

#include "reg/registry.h"

enum class TweakKind {
    Registry,
    DxSetting,
    GpuPreference,
    PowerPlan,
    PowerSetting,
    PowerMode,
    AccessShortcuts,
    Hibernate,
    DefenderExclusion,
    Animations,
};

// Whose setting a tweak changes: the signed-in user's (their registry hive) or the whole PC's.
enum class TweakScope { ThisUser, WholePc };

enum class TweakGroup { GamingGraphics, PowerCpu, MouseKeyboard, Network, Storage, DesktopLook };
enum class Impact { High, Medium, Small };

struct RegTarget {
    RegValue want;           // written by apply, expected by detection
    RegValue default_value;  // written by revert when no old value was kept (Missing: delete)
    RegValue absent_as;      // what detection assumes for an absent value (Missing: absence itself)
    std::string path;
    std::string name;
    RegRoot root = RegRoot::HKCU;
};

// A setting inside the DirectXUserGlobalSettings string.
struct DxSettingData {
    std::string name;
    std::string want;
    std::string default_value;
};

// Plugged-in values of hidden power-plan settings.
struct PowerSettingData {
    std::uint32_t want = 0;
    std::uint32_t default_value = 0;
    std::string subgroup;
    std::vector<std::string> settings;
};

struct Tweak {
    TweakKind kind = TweakKind::Registry;
    std::vector<RegTarget> targets;  // Registry
    DxSettingData dx;                // DxSetting
    PowerSettingData power;          // PowerSetting
    std::string id;
    std::string title;
    std::string description;
    bool needs_restart = false;
    bool recommended = false;
    Impact impact = Impact::Small;
    TweakGroup group = TweakGroup::GamingGraphics;
};

// Ids of the tweaks that have rules of their own beyond their kind (a test checks that each one is
// in the catalog), so that a rule never names a tweak by a loose string.
namespace tweak_id {
inline constexpr const char* HAGS = "hags";
inline constexpr const char* FINALS_GPU = "finals_gpu";
inline constexpr const char* POWER_PLAN = "power_plan";
inline constexpr const char* CORE_PARKING_OFF = "core_parking_off";
inline constexpr const char* POWER_MODE_BEST = "power_mode_best";
inline constexpr const char* MOUSE_ACCEL_OFF = "mouse_accel_off";
inline constexpr const char* ACCESS_SHORTCUTS_OFF = "access_shortcuts_off";
inline constexpr const char* HIBERNATE_OFF = "hibernate_off";
inline constexpr const char* DEFENDER_EXCLUSION = "defender_exclusion";
inline constexpr const char* ANIMATIONS_OFF = "animations_off";
inline constexpr const char* FINALS_PRIORITY = "finals_priority";
inline constexpr const char* DELIVERY_OPT_OFF = "delivery_opt_off";
}  // namespace tweak_id

// The 22 tweaks in catalog order.
std::vector<Tweak> catalog();

const char* group_heading(TweakGroup group);
const char* impact_label(Impact impact);

// Registry places the tweaks share with other parts of the program.
inline constexpr const char* GPU_PREFERENCES_KEY = "Software\\Microsoft\\DirectX\\UserGpuPreferences";
inline constexpr const char* DX_GLOBAL_SETTINGS = "DirectXUserGlobalSettings";
inline constexpr const char* POWER_KEY = "SYSTEM\\CurrentControlSet\\Control\\Power";
inline constexpr const char* DELIVERY_OPT_KEY =
    "S-1-5-20\\Software\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Settings";

