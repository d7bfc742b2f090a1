/*
 * Bit rules without a call to Windows: one function carries a single bit from one word to another,
 * the other ORs the adapters' answers together.
 */
#include "tweaks/settings_words.h"

std::uint32_t with_hotkey_bit(std::uint32_t flags, std::uint32_t wanted) {
    // Flags 0x3B with wanted 0x4 give 0x3F.
    return (flags & ~HOTKEY_ACTIVE) | (wanted & HOTKEY_ACTIVE);
}

std::optional<GpuScheduling> gpu_scheduling_from(const std::vector<AdapterCaps>& adapters) {
    bool answered = false;
    GpuScheduling result;
    for (const AdapterCaps& adapter : adapters) {
        if (adapter.wddm_2_9) {
            // Bits 0-1: the scheduling support level (0 = none); bit 2: running.
            answered = true;
            result.supported |= (*adapter.wddm_2_9 & 0x3) != 0;
            result.running |= (*adapter.wddm_2_9 & 0x4) != 0;
        } else if (adapter.wddm_2_7) {
            // Bit 0: supported; bit 1: running.
            answered = true;
            result.supported |= (*adapter.wddm_2_7 & 0x1) != 0;
            result.running |= (*adapter.wddm_2_7 & 0x2) != 0;
        }
    }
    // An adapter that answered 0 still counts: the result is then false and false, not nothing.
    if (!answered)
        return std::nullopt;
    return result;
}
