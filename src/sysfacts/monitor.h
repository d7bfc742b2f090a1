#pragma once
// The main monitor: its current mode and the best refresh rate at the same resolution.
#include <cstdint>
#include <optional>

#include "sysfacts/pc_facts.h"

// Mode indexes asked at most: 0 to 5000. Some drivers list modes without end.
inline constexpr std::uint32_t LAST_MODE_INDEX = 5000;

// Nothing when the current mode cannot be read.
std::optional<MonitorInfo> read_main_monitor();
