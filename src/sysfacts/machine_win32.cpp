/*
 * Thin wrappers over Win32 queries that turn a failed call into an empty optional.
 */
#include "sysfacts/machine.h"

#include <windows.h>

#include "platform/wide_text.h"

std::uint32_t logical_processor_count() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

std::optional<PowerStatus> power_status() {
    SYSTEM_POWER_STATUS status{};
    if (!::GetSystemPowerStatus(&status))
        return std::nullopt;
    return PowerStatus{status.ACLineStatus, status.BatteryFlag};
}

std::optional<std::uint64_t> installed_memory_bytes() {
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx fails unless the length is filled in beforehand.
    memory.dwLength = sizeof(memory);
    if (!::GlobalMemoryStatusEx(&memory))
        return std::nullopt;
    return memory.ullTotalPhys;
}

// With per-user disk quotas, Windows may report both figures smaller than the physical drive's.
// The unused last argument would be the free space for all users.
std::optional<DiskBytes> disk_bytes(const std::string& root) {
    ULARGE_INTEGER free_to_caller{}, total{};
    if (!::GetDiskFreeSpaceExW(to_wide(root).c_str(), &free_to_caller, &total, nullptr))
        return std::nullopt;
    return DiskBytes{free_to_caller.QuadPart, total.QuadPart};
}
