#include "sysfacts/kernel_security.h"

#include <windows.h>

namespace {

using NtQuerySystemInformationFn = LONG(WINAPI*)(ULONG information_class, PVOID buffer, ULONG length,
                                                 PULONG return_length);

constexpr ULONG SYSTEM_KERNEL_DEBUGGER_INFORMATION = 35;
constexpr ULONG SYSTEM_CODE_INTEGRITY_INFORMATION = 103;

// Resolved at run time: the function is not part of the documented import library everywhere.
// ntdll is loaded in every process, so its handle needs no freeing.
NtQuerySystemInformationFn query_function() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return nullptr;
    return reinterpret_cast<NtQuerySystemInformationFn>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQuerySystemInformation")));
}

}  // namespace

std::optional<std::uint32_t> code_integrity_options() {
    const NtQuerySystemInformationFn query = query_function();
    if (!query)
        return std::nullopt;
    struct {
        ULONG length;
        ULONG options;
    } info{8, 0};
    static_assert(sizeof(info) == 8, "SYSTEM_CODEINTEGRITY_INFORMATION is 8 bytes");
    if (query(SYSTEM_CODE_INTEGRITY_INFORMATION, &info, sizeof(info), nullptr) < 0)
        return std::nullopt;
    return info.options;
}

std::optional<bool> kernel_debugger_enabled() {
    const NtQuerySystemInformationFn query = query_function();
    if (!query)
        return std::nullopt;
    unsigned char info[2] = {0, 0};  // KernelDebuggerEnabled, KernelDebuggerNotPresent
    if (query(SYSTEM_KERNEL_DEBUGGER_INFORMATION, info, sizeof(info), nullptr) < 0)
        return std::nullopt;
    return info[0] != 0;
}
