#pragma once
// What the words Windows answers for accessibility and graphics-adapter settings mean. Kept apart
// from the calls that fetch them so that every bit rule can be tested without Windows.
#include <cstdint>
#include <optional>
#include <vector>

// The hot-key bit of Sticky Keys, Filter Keys and Toggle Keys (their dwFlags words).
inline constexpr std::uint32_t HOTKEY_ACTIVE = 0x4;

// `flags` with its hot-key bit replaced by the hot-key bit of `wanted`; every other bit kept.
std::uint32_t with_hotkey_bit(std::uint32_t flags, std::uint32_t wanted);

// What the graphics adapters say about hardware-accelerated GPU scheduling, summed over every
// adapter that answered.
struct GpuScheduling {
    bool supported = false;
    bool running = false;
};

// One adapter's capability words: the WDDM 2.9 word, or when that query failed the WDDM 2.7 word;
// nothing for a query that failed or was not asked.
struct AdapterCaps {
    std::optional<std::uint32_t> wddm_2_9;
    std::optional<std::uint32_t> wddm_2_7;
};

// Sums the adapters' answers. Nothing when no adapter answered: the registry then decides.
std::optional<GpuScheduling> gpu_scheduling_from(const std::vector<AdapterCaps>& adapters);
