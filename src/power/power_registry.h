#pragma once
// What Windows keeps of its power plans in the registry, read in place of a powercfg start where the
// registry alone can tell: the active plan, and the plugged-in and battery indexes that a plan
// stores for a setting. Whatever the registry leaves to a default or a group policy decides is not
// answered here, and powercfg is asked: a registry read never guesses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

// HKLM: the plans, each a key named by its GUID, and the active plan's GUID.
inline constexpr const char* POWER_SCHEMES_KEY = "SYSTEM\\CurrentControlSet\\Control\\Power\\User\\PowerSchemes";
// HKLM: each setting's definition, under its subgroup.
inline constexpr const char* POWER_SETTINGS_KEY = "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerSettings";
// HKLM: group policy's active plan and setting indexes, which override the plans' own.
inline constexpr const char* POWER_POLICY_KEY = "SOFTWARE\\Policies\\Microsoft\\Power\\PowerSettings";

// The active plan, when the registry names one that exists and no policy chooses the plan.
std::optional<std::string> registry_active_scheme();

struct SettingIndexes {
    std::uint32_t ac = 0;
    std::uint32_t dc = 0;
};

// The indexes the plan stores for the setting (GUIDs, or the aliases SCHEME_CURRENT, SUB_PROCESSOR
// and PROCTHROTTLEMIN): only when the subgroup and the setting are defined, the plan stores both
// indexes itself and no policy sets the setting.
std::optional<SettingIndexes> registry_setting_indexes(const std::string& scheme, const std::string& subgroup,
                                                       const std::string& setting);

// Windows defines the subgroup, but not the setting in it: this PC has no such setting.
bool registry_lacks_setting(const std::string& subgroup, const std::string& setting);

inline constexpr const char* NO_SUCH_POWER_SETTING = "Windows defines no such power setting";

// powercfg's answer to "/getactivescheme" or "/qh SCHEME SUBGROUP SETTING" from the registry, in
// powercfg's layout (without the names, which only powercfg knows in the PC's language), so that
// one reader reads both, or NO_SUCH_POWER_SETTING as powercfg fails for a setting the PC lacks;
// nothing for any other question or when the registry cannot tell.
std::optional<Result<std::string>> powercfg_answer_from_registry(const std::vector<std::string>& args);
