#pragma once
// How high_contrast_colours reads Windows' answers (platform/system_parameters.h): the Windows
// tests hand it the answers of a PC with the mode on, which Wine cannot switch on.
#include <optional>

#include "core/colours.h"
#include "platform/system_parameters.h"

std::optional<SystemColours> high_contrast_colours_from(const SystemParameters& parameters, const SystemColour& colour);
