#pragma once
// The registry kind's rules that the tests and the tooltips reach: the HAGS rule and the mouse
// values made live.
#include <optional>

#include "tweaks/detection_context.h"
#include "tweaks/windows_settings.h"

// The HAGS rule on its own: the registry's HwSchMode and what the adapters say.
TweakState hags_state(bool registry_on, const std::optional<GpuScheduling>& adapters);

// Makes the pointer values in the registry live.
void refresh_mouse();
