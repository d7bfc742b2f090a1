/*
 * Reads and writes a few Windows settings through SystemParametersInfoW, and asks the display
 * adapters for their capability words through functions looked up in gdi32. The two readers of
 * user settings are all or nothing: one failed call discards what the others returned. The setters
 * that report a Status write one setting after another and stop at the first refusal. The adapter
 * path enumerates, queries and closes each adapter, then leaves the verdict to
 * gpu_scheduling_from.
 */
#include "tweaks/windows_settings.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32_handle.h"

std::optional<AccessFlags> access_flags() {
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    FILTERKEYS filter{};
    // Windows checks cbSize before it fills or reads these structures, so it has to be set ahead
    // of the call, here as in the other structures.
    filter.cbSize = sizeof(FILTERKEYS);
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    if (!::SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0) ||
        !::SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0) ||
        !::SystemParametersInfoW(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0))
        return std::nullopt;
    return AccessFlags{sticky.dwFlags, filter.dwFlags, toggle.dwFlags};
}

std::optional<AnimationSwitches> animation_switches() {
    BOOL client_area = FALSE;
    ANIMATIONINFO animation{sizeof(ANIMATIONINFO), 0};
    if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &client_area, 0) ||
        !::SystemParametersInfoW(SPI_GETANIMATION, sizeof(animation), &animation, 0))
        return std::nullopt;
    // Both values arrive as integers where any nonzero value means on, hence the comparisons with
    // zero.
    return AnimationSwitches{client_area != FALSE, animation.iMinAnimate != 0};
}

namespace {

// The display kernel interface's records, as gdi32 defines them.
using KmtHandle = UINT;
struct KmtAdapterInfo {
    KmtHandle adapter;
    LUID luid;
    ULONG sources;
    BOOL precise_present_regions;
};
// Count works both ways: with a null array the call reports how many adapters there are, and with
// an array it takes the room available and returns the number filled in.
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
    // A missing export comes back as a null pointer, which the caller has to test before calling
    // it.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Has the kernel interface write its answer straight into caps; only status 0 counts as an answer.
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
    auto enum_adapters = lookup<EnumAdapters2Fn>(gdi32.get(), "D3DKMTEnumAdapters2");
    auto query = lookup<QueryAdapterInfoFn>(gdi32.get(), "D3DKMTQueryAdapterInfo");
    auto close = lookup<CloseAdapterFn>(gdi32.get(), "D3DKMTCloseAdapter");
    // The close function is required as well, because enumeration opens a handle for each adapter
    // it lists.
    if (!enum_adapters || !query || !close)
        return std::nullopt;

    KmtEnumAdapters2 request{0, nullptr};
    if (enum_adapters(&request) != 0 || request.count == 0)
        return std::nullopt;
    std::vector<KmtAdapterInfo> adapters(request.count, KmtAdapterInfo{});
    request.adapters = adapters.data();
    if (enum_adapters(&request) != 0)
        return std::nullopt;
    // The second call may fill fewer records than the first one announced. With room for 3 and a
    // count of 2, the list shrinks to 2, so no zeroed handle is queried; a larger count never
    // grows it.
    adapters.resize(std::min<size_t>(adapters.size(), request.count));

    std::vector<AdapterCaps> caps(adapters.size());
    for (size_t i = 0; i < adapters.size(); i++) {
        UINT32 word = 0;
        // The 2.9 word is asked for first and the 2.7 word only if that fails, so an entry holds
        // at most one of them. An adapter that answers neither keeps its default entry.
        if (query_caps(query, adapters[i].adapter, KMTQAITYPE_WDDM_2_9_CAPS, word))
            caps[i].wddm_2_9 = word;
        else if (query_caps(query, adapters[i].adapter, KMTQAITYPE_WDDM_2_7_CAPS, word))
            caps[i].wddm_2_7 = word;
        // Runs whichever query succeeded, or none, so the handle from the enumeration is released
        // on each pass.
        KmtCloseAdapter close_request{adapters[i].adapter};
        close(&close_request);
    }
    return gpu_scheduling_from(caps);
}

namespace {

constexpr UINT SAVE_AND_ANNOUNCE = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

}  // namespace

Status set_shortcut_flags(std::uint32_t sticky_flags, std::uint32_t filter_flags, std::uint32_t toggle_flags) {
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    FILTERKEYS filter{};
    filter.cbSize = sizeof(FILTERKEYS);
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    // The reads fill in the other fields; their results do not matter.
    ::SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0);
    ::SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0);
    ::SystemParametersInfoW(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0);
    // For example, current flags 0x1FB and a given word of 0x4 become 0x1FF: the other bits of the
    // given word play no part.
    sticky.dwFlags = with_hotkey_bit(sticky.dwFlags, sticky_flags);
    filter.dwFlags = with_hotkey_bit(filter.dwFlags, filter_flags);
    toggle.dwFlags = with_hotkey_bit(toggle.dwFlags, toggle_flags);
    // A refusal at Filter Keys leaves the new Sticky Keys value in place and Toggle Keys
    // untouched.
    if (!::SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof(sticky), &sticky, SAVE_AND_ANNOUNCE) ||
        !::SystemParametersInfoW(SPI_SETFILTERKEYS, sizeof(filter), &filter, SAVE_AND_ANNOUNCE) ||
        !::SystemParametersInfoW(SPI_SETTOGGLEKEYS, sizeof(toggle), &toggle, SAVE_AND_ANNOUNCE))
        return Status::failure(SHORTCUTS_REFUSED);
    return Status::success();
}

Status set_animation_switches(bool client_area, bool minimize_maximize) {
    ANIMATIONINFO animation{sizeof(ANIMATIONINFO), minimize_maximize ? 1 : 0};
    // This action takes the BOOL itself in the pointer argument, not its address; the address of a
    // variable would be nonzero and read as on even for false. SPI_SETANIMATION below does take a
    // pointer to its structure.
    if (!::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(client_area)),
                                 SAVE_AND_ANNOUNCE) ||
        !::SystemParametersInfoW(SPI_SETANIMATION, sizeof(animation), &animation, SAVE_AND_ANNOUNCE))
        return Status::failure(ANIMATIONS_REFUSED);
    return Status::success();
}

void apply_mouse_parameters(int threshold1, int threshold2, int speed) {
    // SPI_SETMOUSE expects exactly three integers in this order.
    int values[3] = {threshold1, threshold2, speed};
    ::SystemParametersInfoW(SPI_SETMOUSE, 0, values, SAVE_AND_ANNOUNCE);
}
