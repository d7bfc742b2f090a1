/*
 * Asks each graphics adapter for its capability word through functions looked up in gdi32 at run
 * time, then lets gpu_scheduling_from judge the collected words. A missing library or function, a
 * failed enumeration or an empty adapter list gives nothing.
 */
#include "tweaks/windows_settings.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32_handle.h"

namespace {

// The display kernel interface's records, as gdi32 defines them.
using KmtHandle = UINT;
// These records are passed to gdi32 by address, so the order and types of their fields must stay
// as they are.
struct KmtAdapterInfo {
    KmtHandle adapter;
    LUID luid;
    ULONG sources;
    BOOL precise_present_regions;
};
struct KmtEnumAdapters2 {
    ULONG count;
    KmtAdapterInfo* adapters;
};
struct KmtQueryAdapterInfo {
    KmtHandle adapter;
    UINT type;
    void* data;
    UINT size;
};
struct KmtCloseAdapter {
    KmtHandle adapter;
};
constexpr UINT KMTQAITYPE_WDDM_2_7_CAPS = 70;
constexpr UINT KMTQAITYPE_WDDM_2_9_CAPS = 74;

using EnumAdapters2Fn = LONG(APIENTRY*)(KmtEnumAdapters2*);
using QueryAdapterInfoFn = LONG(APIENTRY*)(const KmtQueryAdapterInfo*);
using CloseAdapterFn = LONG(APIENTRY*)(const KmtCloseAdapter*);

template <class Fn>
Fn lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Zero is the success status; `caps` is meaningful only when this returns true.
bool query_caps(QueryAdapterInfoFn query, KmtHandle adapter, UINT type, UINT32& caps) {
    KmtQueryAdapterInfo info{adapter, type, &caps, sizeof(caps)};
    return query(&info) == 0;
}

}  // namespace

std::optional<GpuScheduling> gpu_scheduling() {
    // From the system folder only: the program runs elevated.
    UniqueModule gdi32(::LoadLibraryExW(L"gdi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!gdi32)
        return std::nullopt;
    // The pointers are valid only while `gdi32` keeps the library loaded, so they must not outlive
    // this function.
    auto enum_adapters = lookup<EnumAdapters2Fn>(gdi32.get(), "D3DKMTEnumAdapters2");
    auto query = lookup<QueryAdapterInfoFn>(gdi32.get(), "D3DKMTQueryAdapterInfo");
    auto close = lookup<CloseAdapterFn>(gdi32.get(), "D3DKMTCloseAdapter");
    if (!enum_adapters || !query || !close)
        return std::nullopt;

    // With a null array the first call only reports how many adapters there are; the second fills
    // the array sized from that count.
    KmtEnumAdapters2 request{0, nullptr};
    if (enum_adapters(&request) != 0 || request.count == 0)
        return std::nullopt;
    std::vector<KmtAdapterInfo> adapters(request.count, KmtAdapterInfo{});
    request.adapters = adapters.data();
    if (enum_adapters(&request) != 0)
        return std::nullopt;
    // The second call may report fewer adapters than the first: with room for 3 and 2 filled, the
    // unfilled third entry is cut off. The minimum keeps the vector from growing past what was
    // filled.
    adapters.resize(std::min<size_t>(adapters.size(), request.count));

    std::vector<AdapterCaps> caps(adapters.size());
    for (size_t i = 0; i < adapters.size(); i++) {
        UINT32 word = 0;
        // The older query runs only when the newer one fails. If both fail, the entry keeps its
        // defaults but still holds its place in the list.
        if (query_caps(query, adapters[i].adapter, KMTQAITYPE_WDDM_2_9_CAPS, word))
            caps[i].wddm_2_9 = word;
        else if (query_caps(query, adapters[i].adapter, KMTQAITYPE_WDDM_2_7_CAPS, word))
            caps[i].wddm_2_7 = word;
        // Enumeration opened this handle, so it is closed whether or not the adapter answered.
        KmtCloseAdapter close_request{adapters[i].adapter};
        close(&close_request);
    }
    return gpu_scheduling_from(caps);
}
