#pragma once
// A whole plan's listing ("powercfg /qh SCHEME"): every subgroup and setting of the plan with its
// plugged-in and battery index, in one powercfg start instead of one a setting.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> plan_listing_args(const std::string& scheme);

// What powercfg prints when asked for this one setting ("/qh SCHEME SUBGROUP SETTING"), cut out of
// the plan's listing: the plan's lines, the subgroup's and the setting's own. Subgroup and setting
// are GUIDs or aliases. Nothing when the listing does not hold the setting.
//
// The labels are in the PC's language, so the cut goes by the layout alone: a line with a GUID
// starts a part; the first part is the plan, a part with hexadecimal values is a setting, and
// any other is a subgroup.
std::optional<std::string> setting_in_listing(std::string_view listing, std::string_view subgroup,
                                              std::string_view setting);

// The plan's own line, which names the plan as "/getactivescheme" does; nothing without a GUID.
std::optional<std::string> plan_line_of_listing(std::string_view listing);
