#pragma once
// Readings of the machine itself that Windows gives without a registry or file read.
#include <cstdint>
#include <optional>
#include <string>

#include "sysfacts/power_status.h"

// dwNumberOfProcessors of GetSystemInfo.
std::uint32_t logical_processor_count();

// GetSystemPowerStatus; nothing when the call fails.
std::optional<PowerStatus> power_status();

// ullTotalPhys of GlobalMemoryStatusEx; nothing when the call fails.
std::optional<std::uint64_t> installed_memory_bytes();

// GetDiskFreeSpaceExW of a root such as "C:\\": bytes free to this user and the drive's size.
struct DiskBytes {
    std::uint64_t free_to_caller = 0;
    std::uint64_t total = 0;
};
std::optional<DiskBytes> disk_bytes(const std::string& root);
