#pragma once
// The SystemParametersInfo half of tweaks/windows_settings.h, also with the calls handed in
// (platform/system_parameters.h): the Windows tests give them the answers of a PC whose flags are
// not all 0 and see each call's arguments, which Wine alone never shows. The seam's functions
// pass windows_system_parameters.
#include <cstdint>
#include <optional>

#include "platform/system_parameters.h"
#include "tweaks/windows_settings.h"

std::optional<AccessFlags> access_flags_from(const SystemParameters& parameters);
Status set_shortcut_flags_with(const SystemParameters& parameters, std::uint32_t sticky, std::uint32_t filter,
                               std::uint32_t toggle);
std::optional<AnimationSwitches> animation_switches_from(const SystemParameters& parameters);
Status set_animation_switches_with(const SystemParameters& parameters, bool client_area, bool minimize_maximize);
void apply_mouse_parameters_with(const SystemParameters& parameters, int threshold1, int threshold2, int speed);
