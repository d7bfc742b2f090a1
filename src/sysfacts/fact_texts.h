#pragma once
// How the PC facts are written wherever they are shown: the Overview's check rows and the report
// give the same numbers in the same words.
#include <cstdint>
#include <string>

#include "sysfacts/pc_facts.h"

// To the nearest whole number; an exact half goes to the even neighbour.
long long round_half_even(double value);
// A size in GB, rounded that way: "24".
std::string whole_gb(double gb);

// "24 GB RAM".
std::string ram_text(double ram_gb);

// The free share of a drive in percent; 0 when its size is not above 0.
double free_percent(const DiskInfo& disk);
// "120 GB free of 931 GB (13 %)".
std::string disk_space_text(const DiskInfo& disk);

// Windows gives 0 or 1 for "the display hardware's default rate": no rate it names.
bool refresh_rate_known(std::uint32_t hz);

// "2026-01-10".
std::string driver_date_text(const DriverDate& date);
// "driver 32.0.15.6094 from 2026-01-10"; what Windows did not give is left out, and with neither
// the version nor the date it is "driver unknown".
std::string driver_text(const GpuInfo& gpu);
