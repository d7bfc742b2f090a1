/*
 * Checks two pure functions that work on flag words, with no simulated PC behind them. One
 * condenses the capability words of several GPU adapters into a single supported/running pair, and
 * the other changes one bit of an accessibility flags word.
 */
#include <gtest/gtest.h>

#include "tweaks/settings_words.h"

TEST(AdapterCapsWords, SchedulingIsSummedOverTheAdaptersThatAnswered) {
    using Caps = AdapterCaps;
    using S = GpuScheduling;
    const std::optional<std::uint32_t> none;
    struct Case {
        const char* what;
        std::vector<Caps> adapters;
        std::optional<S> expected;
    };
    // The first word of a pair is the 2.9 answer: bit 0 or 1 means supported and bit 2 running, so
    // 0x7 gives both. The second is the 2.7 answer, with bit 0 for supported and bit 1 for
    // running. A 2.9 answer of 0 still overrides a 2.7 answer of 3. Adapters are then combined by
    // OR.
    const Case cases[] = {
        {"no adapter", {}, std::nullopt},
        {"no adapter answered", {Caps{none, none}, Caps{none, none}}, std::nullopt},
        {"2.9: nothing set", {Caps{0u, none}}, S{false, false}},
        {"2.9: support level 1", {Caps{0x1u, none}}, S{true, false}},
        {"2.9: support level 2", {Caps{0x2u, none}}, S{true, false}},
        {"2.9: supported and running", {Caps{0x7u, none}}, S{true, true}},
        {"2.9: running bit alone", {Caps{0x4u, none}}, S{false, true}},
        {"2.9: other bits only", {Caps{0xFFFFFFF8u, none}}, S{false, false}},
        {"2.7: supported", {Caps{none, 0x1u}}, S{true, false}},
        {"2.7: running bit alone", {Caps{none, 0x2u}}, S{false, true}},
        {"2.7: supported and running", {Caps{none, 0x3u}}, S{true, true}},
        {"2.7: bit 2 means nothing", {Caps{none, 0x4u}}, S{false, false}},
        {"2.9 wins over 2.7", {Caps{0x0u, 0x3u}}, S{false, false}},
        {"one supported adapter is enough", {Caps{0x0u, none}, Caps{none, 0x3u}}, S{true, true}},
        {"a silent adapter is skipped", {Caps{none, none}, Caps{0x1u, none}}, S{true, false}},
    };
    for (const Case& c : cases) {
        const std::optional<S> got = gpu_scheduling_from(c.adapters);
        // Stops before the optionals are read if only one side holds a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->supported, c.expected->supported) << c.what;
            EXPECT_EQ(got->running, c.expected->running) << c.what;
        }
    }
}

TEST(AccessFlagWords, OnlyTheHotKeyBitIsReplaced) {
    struct Case {
        std::uint32_t flags, wanted, expected;
    };
    // Bit 2 comes from wanted and the other bits from flags: 0x7F with 0 gives 0x7B, and 0x3 with
    // all bits wanted gives 0x7.
    const Case cases[] = {
        {0x0, 0x0, 0x0},
        {0x4, 0x0, 0x0},
        {0x7F, 0x0, 0x7B},
        {0x3, 0x4, 0x7},
        {0x3, 0xFFFFFFFF, 0x7},          // only the wanted hot-key bit counts
        {0xFFFFFFFF, 0x0, 0xFFFFFFFB},
        {0x4, 0x4, 0x4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(with_hotkey_bit(c.flags, c.wanted), c.expected) << c.flags << " " << c.wanted;
}
