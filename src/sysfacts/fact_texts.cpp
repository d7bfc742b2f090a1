/*
 * Words the PC facts for display. Sizes and percentages go through one half-to-even rounding, so
 * the same figure reads alike wherever it appears; missing driver details are dropped rather than
 * shown empty.
 */
#include "sysfacts/fact_texts.h"

#include <cmath>
#include <cstdio>

long long round_half_even(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    // 2.5 has an even floor and stays 2, while 3.5 goes to 4; -2.5 floors to -3, which is odd, and
    // becomes -2.
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result += 1.0;
    return static_cast<long long>(result);
}

std::string whole_gb(double gb) {
    return std::to_string(round_half_even(gb));
}

std::string ram_text(double ram_gb) {
    return whole_gb(ram_gb) + " GB RAM";
}

double free_percent(const DiskInfo& disk) {
    return disk.total_gb > 0.0 ? disk.free_gb / disk.total_gb * 100.0 : 0.0;
}

// The percentage comes from the unrounded sizes, so it can differ from one worked out from the two
// printed numbers.
std::string disk_space_text(const DiskInfo& disk) {
    return whole_gb(disk.free_gb) + " GB free of " + whole_gb(disk.total_gb) + " GB (" +
           std::to_string(round_half_even(free_percent(disk))) + " %)";
}

bool refresh_rate_known(std::uint32_t hz) {
    return hz > 1;
}

std::string driver_date_text(const DriverDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year), static_cast<unsigned>(date.month),
                  static_cast<unsigned>(date.day));
    return text;
}

std::string driver_text(const GpuInfo& gpu) {
    if (gpu.driver_version.empty() && !gpu.driver_date)
        return "driver unknown";
    std::string text = "driver";
    if (!gpu.driver_version.empty())
        text += " " + gpu.driver_version;
    if (gpu.driver_date)
        text += " from " + driver_date_text(*gpu.driver_date);
    return text;
}
