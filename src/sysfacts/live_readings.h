#pragma once
// What the system check reads again on every frame it is drawn: cheap calls only, no process and
// no file.
#include <cstdint>
#include <optional>
#include <string>

#include "sysfacts/power_status.h"

struct LiveReadings {
    std::string cpu_name;  // "" when unknown
    bool dual_ccd_x3d = false;
    std::uint32_t threads = 0;
    bool on_battery = false;
    double ram_gb = 0.0;  // bytes / 2^30; 0 when unknown
    int year = 0;         // local date
    int month = 0;
};

// Running on battery: the status is known, a system battery exists and the charger is unplugged.
bool is_on_battery(const std::optional<PowerStatus>& status);

LiveReadings read_live_readings();
