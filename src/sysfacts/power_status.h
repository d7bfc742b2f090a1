#pragma once
// The two fields of GetSystemPowerStatus the checks need.
#include <cstdint>

struct PowerStatus {
    std::uint8_t ac_line_status = 255;  // 0 offline, 1 online, 255 unknown
    std::uint8_t battery_flag = 255;    // 128 no system battery, 255 unknown
};
