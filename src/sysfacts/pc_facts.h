#pragma once
// The facts about this PC that a scan gathers and the PowerShell probe completes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sysfacts/tri_state.h"

// The main monitor's current mode and the best refresh rate it offers at that resolution.
struct MonitorInfo {
    std::uint32_t current_hz = 0;
    std::uint32_t max_hz = 0;  // at least current_hz
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const MonitorInfo& o) const {
        return current_hz == o.current_hz && max_hz == o.max_hz && width == o.width && height == o.height;
    }
};

struct DriverDate {
    std::int32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    bool operator==(const DriverDate& o) const { return year == o.year && month == o.month && day == o.day; }
};

struct GpuInfo {
    std::string name;                       // DriverDesc as stored
    std::string driver_version;             // "" when absent or not a string
    std::optional<DriverDate> driver_date;  // absent when DriverDate does not parse
};

inline constexpr const char* WINDOWS_DRIVE = "Windows drive";
inline constexpr const char* GAME_DRIVE = "THE FINALS drive";
inline constexpr const char* WINDOWS_AND_GAME_DRIVE = "Windows + THE FINALS drive";

struct DiskInfo {
    std::string media;  // "SSD" or "HDD" once the probe reported it; "" before and without an answer
    std::string label;  // one of the three drive labels above
    double free_gb = 0.0;
    double total_gb = 0.0;
    char letter = 'C';  // upper case
};

// What the PowerShell probe reports.
struct ProbeFacts {
    std::vector<std::pair<char, std::string>> media;  // (letter, "SSD" or "HDD"), in output order
    TriState hvci_running = TriState::Unknown;
};

// What one scan gathers; each scan replaces all of it.
struct PcFacts {
    std::optional<MonitorInfo> monitor;
    std::vector<GpuInfo> gpus;
    bool page_file_on = false;
    std::vector<DiskInfo> disks;
};
