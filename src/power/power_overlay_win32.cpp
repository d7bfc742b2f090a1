/*
 * Reads and sets the power mode overlay through two powrprof.dll functions looked up by name at
 * each call, so a Windows without them gives an answer instead of a failed program start. Each
 * call loads the library, finds its function, converts the GUID and lets the library go on return.
 */
#include <windows.h>

#include "platform/win32_handle.h"
#include "power/power_overlay.h"

namespace {

// powrprof.dll from the system folder only: the program runs elevated, so a DLL of that name in
// the current or the program's folder must never be loaded instead.
UniqueModule load_powrprof() {
    return UniqueModule(::LoadLibraryExW(L"powrprof.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

// The pointer is good only while `module` holds the library. Fn must match the real signature and
// calling convention, as the cast checks neither.
template <class Fn>
Fn lookup(const UniqueModule& module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module.get(), name)));
}

GUID to_windows(const Guid& g) {
    GUID out{};
    out.Data1 = g.data1;
    out.Data2 = g.data2;
    out.Data3 = g.data3;
    for (int i = 0; i < 8; i++)
        out.Data4[i] = g.data4[i];
    return out;
}

}  // namespace

std::optional<std::string> effective_overlay() {
    using GetOverlayFn = DWORD(WINAPI*)(GUID*);
    // Kept to the end of the function: released earlier, get_overlay could point into unloaded
    // code.
    UniqueModule powrprof = load_powrprof();
    if (!powrprof)
        return std::nullopt;
    auto get_overlay = lookup<GetOverlayFn>(powrprof, "PowerGetEffectiveOverlayScheme");
    if (!get_overlay)
        return std::nullopt;
    GUID overlay{};
    if (get_overlay(&overlay) != 0)
        return std::nullopt;
    Guid g;
    g.data1 = overlay.Data1;
    g.data2 = overlay.Data2;
    g.data3 = overlay.Data3;
    for (int i = 0; i < 8; i++)
        g.data4[i] = overlay.Data4[i];
    return guid_text(g);
}

Status set_overlay(const Guid& overlay) {
    using SetOverlayFn = DWORD(WINAPI*)(const GUID*);
    UniqueModule powrprof = load_powrprof();
    if (!powrprof)
        return Status::failure(NO_POWER_MODE);
    auto set = lookup<SetOverlayFn>(powrprof, "PowerSetActiveOverlayScheme");
    if (!set)
        return Status::failure(NO_POWER_MODE);
    const GUID windows_guid = to_windows(overlay);
    // The function returns 0 on success; every other code gets the same wording.
    if (set(&windows_guid) != 0)
        return Status::failure(POWER_MODE_NEEDS_BALANCED);
    return Status::success();
}
