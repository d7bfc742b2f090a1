#pragma once
// Readings of the machine itself that Windows gives without a registry or file read.
#include <cstdint>
#include <optional>
#include <string>

// dwNumberOfProcessors of GetSystemInfo.
std::uint32_t logical_processor_count();

// The two fields of GetSystemPowerStatus the checks need; nothing when the call fails.
struct PowerStatus {
    std::uint8_t ac_line_status = 255;  // 0 offline, 1 online, 255 unknown
    std::uint8_t battery_flag = 255;    // 128 no system battery, 255 unknown
};
std::optional<PowerStatus> power_status();

// ullTotalPhys of GlobalMemoryStatusEx; nothing when the call fails.
std::optional<std::uint64_t> installed_memory_bytes();

// GetDiskFreeSpaceExW of a root such as "C:\\": bytes free to this user and the drive's size.
struct DiskBytes {
    std::uint64_t free_to_caller = 0;
    std::uint64_t total = 0;
};
std::optional<DiskBytes> disk_bytes(const std::string& root);
