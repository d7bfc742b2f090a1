#pragma once
// Windows' high-contrast mode, which the window follows with a palette of the theme's colours.
#include <optional>

#include "core/colours.h"

// The theme's colours while high-contrast mode is on; nothing while it is off or cannot be read.
std::optional<SystemColours> high_contrast_colours();
