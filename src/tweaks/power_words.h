#pragma once
// The words a user reads for the hidden power settings the tweaks change: the setting's name as
// Windows' power options call it, and its values as words, in the preview and the tooltips.
#include <cstdint>
#include <string>

// "CPU boost mode" for be337238-...; the setting's GUID when it is not one of the tweaks'.
std::string power_setting_name(const std::string& setting);
// A value of that setting: "Aggressive", "off", "100 %"; the number when it has no word.
std::string power_value_text(const std::string& setting, std::uint32_t value);
// The name of a plan Windows brings, or of this program's own, by its GUID ("Balanced"); the GUID
// of any other plan, whose name only powercfg knows.
std::string plan_name_of(const std::string& plan);
