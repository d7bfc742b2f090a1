#pragma once
// The graphics adapters as their drivers registered them.
#include <optional>
#include <string>
#include <vector>

#include "sysfacts/pc_facts.h"

// The display adapter class; adapters are its sub-keys "0000" to "0009".
inline constexpr const char* DISPLAY_CLASS_KEY =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";

// DriverDate as Windows writes it, month-day-year ("6-21-2024"); nothing unless it has exactly
// three plain decimal parts.
std::optional<DriverDate> parse_driver_date(const std::string& text);

// Software adapters that say nothing about the real graphics card: Windows' basic display and
// render drivers, virtual displays, Parsec.
bool is_software_adapter(const std::string& driver_desc);

// Ten class keys in order, software adapters left out, a repeated name kept once.
std::vector<GpuInfo> read_gpus();
