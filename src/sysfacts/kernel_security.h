#pragma once
// What the kernel says about code integrity and kernel debugging (NtQuerySystemInformation,
// found in ntdll at run time). Nothing when the function is missing or the call fails.
#include <cstdint>
#include <optional>

// CodeIntegrityOptions of SystemCodeIntegrityInformation (class 103).
std::optional<std::uint32_t> code_integrity_options();

// KernelDebuggerEnabled of SystemKernelDebuggerInformation (class 35).
std::optional<bool> kernel_debugger_enabled();
