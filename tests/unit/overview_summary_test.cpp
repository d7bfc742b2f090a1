// The Overview's tweak summary: the counts behind the tiles and the bar, the tiles, the bar, the
// groups with their entries, and the subtitle.
#include <gtest/gtest.h>

#include "ui/overview_summary.h"

namespace {

using S = TweakState;

// The real catalog with the given states, in catalog order; the rest Off.
TweakEngine engine_with(std::vector<S> states) {
    TweakEngine engine;
    engine.catalog = catalog();
    // States and catalog share their indexes, so both must have the same length. A test names only
    // the first few states and resize fills the rest with Off.
    states.resize(engine.catalog.size(), S::Off);
    engine.states = states;
    engine.first_scan.date = "2026-11-30";
    return engine;
}

// Marks a registry tweak as switched on by the program: its backup holds an old value for it.
void switched_on_by_us(TweakEngine& engine, size_t index) {
    // A failed ASSERT only leaves this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    ASSERT_EQ(engine.catalog[index].kind, TweakKind::Registry);
    // The key starts with the tweak's id. The path and value after it are made up, and the test
    // expects the tweak to count as the program's own on the strength of this entry.
    engine.backup.reg[engine.catalog[index].id + "|HKCU|Some\\Key|Value"] = RegValue::Dword(0);
}

// The first registry tweak after the four that the tests set by hand.
size_t first_registry_tweak(const TweakEngine& engine, bool recommended) {
    for (size_t i = 4; i < engine.catalog.size(); i++)
        if (engine.catalog[i].kind == TweakKind::Registry && engine.catalog[i].recommended == recommended)
            return i;
    // ADD_FAILURE is used because ASSERT cannot be used in a function that returns a value. The
    // test goes on with index 0 but is already marked as failed.
    ADD_FAILURE() << "no such tweak";
    return 0;
}

// Joins the three visible parts of each tile into one line, so that a single comparison covers
// number, wording, order and how many tiles there are.
std::vector<std::string> tile_texts(const TweakCounts& counts) {
    std::vector<std::string> texts;
    for (const OverviewTile& tile : overview_tiles(counts))
        texts.push_back(std::to_string(tile.count) + " " + tile.label + " / " + tile.second_line);
    return texts;
}

}  // namespace

TEST(OverviewSummary, CountsTilesAndBarOnAMixedPc) {
    // Tweaks 0 and 1 are active without a backup and so count as before. With tweak 2 waiting,
    // tweak 3 unavailable and by_us active, five tweaks are not Off, hence n - 5 open ones below.
    TweakEngine engine = engine_with({S::Active, S::Active, S::PendingRestart, S::NotAvailable});
    const size_t by_us = first_registry_tweak(engine, true);
    engine.states[by_us] = S::Active;
    switched_on_by_us(engine, by_us);

    // Counted here independently from the raw states, so the expected values follow the real
    // catalog when tweaks are added or change their recommendation.
    size_t recommended_off = 0, off = 0;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (engine.states[i] == S::Off) {
            off++;
            recommended_off += engine.catalog[i].recommended ? 1 : 0;
        }
    const TweakCounts c = count_tweaks(engine, false);
    const size_t n = engine.catalog.size();
    EXPECT_EQ(c.before, 2u);
    EXPECT_EQ(c.by_us, 1u);
    EXPECT_EQ(c.waiting, 1u);
    EXPECT_EQ(c.open, n - 5);
    EXPECT_EQ(c.open, off);
    EXPECT_EQ(c.unavailable, 1u);
    // Active is before plus by_us, 2 + 1; the waiting tweak is not in it. Applicable leaves out
    // just the unavailable one.
    EXPECT_EQ(c.active, 3u);
    EXPECT_EQ(c.applicable, n - 1);
    EXPECT_EQ(c.rest, recommended_off);
    EXPECT_LT(c.rest, c.open) << "the catalog has optional tweaks";

    EXPECT_EQ(tile_texts(c), (std::vector<std::string>{
                                 "2 already optimized / before Zintra Boost / by you",
                                 "1 optimized by Zintra Boost / old values backed up",
                                 "1 waiting for restart / already switched on",
                                 std::to_string(n - 5) + " can be optimized / see below",
                             }));
    const std::vector<OverviewTile> tiles = overview_tiles(c);
    EXPECT_EQ(tiles[0].tone, Tone::Green);
    EXPECT_EQ(tiles[1].tone, Tone::Blue);
    EXPECT_EQ(tiles[2].tone, Tone::Amber);
    EXPECT_EQ(tiles[3].tone, Tone::Amber);

    const OverviewBar bar = overview_bar(c);
    // The bar is measured against the applicable tweaks, so an unavailable tweak does not keep it
    // from filling up.
    EXPECT_FLOAT_EQ(bar.fraction, 3.0f / static_cast<float>(n - 1));
    EXPECT_EQ(bar.text, "3 of " + std::to_string(n - 1) + " Windows gaming settings active");
    EXPECT_EQ(optimize_rest_label(c.rest), "Optimize the rest (" + std::to_string(recommended_off) + ")");
}

TEST(OverviewSummary, EverythingActiveBeforeUs) {
    const TweakEngine engine = engine_with(std::vector<S>(catalog().size(), S::Active));
    const TweakCounts c = count_tweaks(engine, false);
    const std::string n = std::to_string(engine.catalog.size());
    // With nothing waiting, the restart tile is gone and three remain, while the other tiles stay
    // even at 0. That is why the last tile is read with back() and not by a fixed index.
    EXPECT_EQ(tile_texts(c), (std::vector<std::string>{
                                 n + " already optimized / before Zintra Boost / by you",
                                 "0 optimized by Zintra Boost / old values backed up",
                                 "0 can be optimized / see below",
                             }));
    EXPECT_EQ(overview_tiles(c).back().tone, Tone::Grey);
    EXPECT_FLOAT_EQ(overview_bar(c).fraction, 1.0f);
    EXPECT_EQ(overview_bar(c).text, n + " of " + n + " Windows gaming settings active");
    EXPECT_EQ(optimize_rest_label(c.rest), "Optimize the rest (0)");
}

TEST(OverviewSummary, NothingAvailableGivesAnEmptyBar) {
    const TweakCounts c = count_tweaks(engine_with(std::vector<S>(catalog().size(), S::NotAvailable)), false);
    EXPECT_EQ(c.applicable, 0u);
    // No applicable tweak would make the fraction 0 / 0, so an explicit 0 is expected here.
    EXPECT_FLOAT_EQ(overview_bar(c).fraction, 0.0f);
    EXPECT_EQ(overview_bar(c).text, "0 of 0 Windows gaming settings active");
}

// Only optional tweaks Off: nothing for "Optimize the rest", while the tile still counts them.
TEST(OverviewSummary, OptionalTweaksOffLeaveNothingToOptimize) {
    TweakEngine engine = engine_with(std::vector<S>(catalog().size(), S::Active));
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (!engine.catalog[i].recommended)
            engine.states[i] = S::Off;
    const TweakCounts c = count_tweaks(engine, false);
    EXPECT_GT(c.open, 0u);
    EXPECT_EQ(c.rest, 0u);
    // The tone follows open, not rest: it is amber as long as any tweak is Off, and grey only at
    // 0.
    EXPECT_EQ(overview_tiles(c).back().tone, Tone::Amber);
}

TEST(OverviewSummary, GroupsInOrderWithTheirEntries) {
    TweakEngine engine = engine_with({S::NotAvailable, S::Active, S::PendingRestart, S::Off});
    const size_t by_us = first_registry_tweak(engine, true);
    const size_t optional = first_registry_tweak(engine, false);
    // This must run before by_us and optional get their states, or it would overwrite them.
    // Afterwards five tweaks are available: 1, 2, 3, by_us and optional.
    for (size_t i = 4; i < engine.catalog.size(); i++)
        engine.states[i] = S::NotAvailable;
    engine.states[by_us] = S::Active;
    switched_on_by_us(engine, by_us);
    engine.states[optional] = S::Off;
    // Records tweak 1 as on in the first scan. Its entry is expected to quote that scan's date
    // further down.
    engine.first_scan.states[engine.catalog[1].id] = true;

    const std::vector<SummaryGroup> groups = summary_groups(engine, false);
    std::vector<std::string> headings;
    for (const SummaryGroup& group : groups)
        headings.push_back(summary_heading(group));
    const size_t unavailable = engine.catalog.size() - 5;
    EXPECT_EQ(headings, (std::vector<std::string>{"Waiting for restart (1)", "Can be optimized (2)",
                                                  "Already optimized before Zintra Boost (1)",
                                                  "Optimized by Zintra Boost (1)",
                                                  "Not available on this PC (" + std::to_string(unavailable) + ")"}));
    const Tone tones[] = {Tone::Amber, Tone::Amber, Tone::Green, Tone::Blue, Tone::Grey};
    for (size_t i = 0; i < groups.size(); i++) {
        EXPECT_EQ(groups[i].tone, tones[i]) << headings[i];
        // Only the second group, "Can be optimized", may offer the action. Tweaks waiting for a
        // restart are already switched on.
        EXPECT_EQ(groups[i].can_optimize, i == 1) << headings[i];
    }

    const SummaryGroup& open = groups[1];
    EXPECT_EQ(open.entries[0].index, 3u) << "catalog order";
    EXPECT_EQ(open.entries[1].index, std::max<size_t>(optional, 3));
    // Tweak 3 comes from the real catalog and may be recommended or not, so the flag is compared
    // with the catalog and not with a fixed value.
    EXPECT_EQ(open.entries[0].optional, !engine.catalog[3].recommended);
    EXPECT_TRUE(open.entries[1].optional);
    EXPECT_EQ(open.entries[0].title, engine.catalog[3].title);
    EXPECT_EQ(open.entries[0].state_text, "Can be optimized");
    EXPECT_EQ(groups[0].entries[0].state_text,
              "Switched on, becomes active after your next restart (no need to switch it on again)");
    EXPECT_EQ(groups[2].entries[0].state_text, "Already optimized before Zintra Boost (first scan 2026-11-30)");
    EXPECT_EQ(groups[3].entries[0].state_text, "Optimized by Zintra Boost (your old value is backed up)");
    EXPECT_EQ(groups[3].entries[0].index, by_us);
}

TEST(OverviewSummary, GroupsWithoutTweaksAreLeftOut) {
    const std::vector<SummaryGroup> groups = summary_groups(engine_with(std::vector<S>(catalog().size(), S::Off)), false);
    // Exactly one group must be left, as a group without entries gets no heading. The ASSERT also
    // guards the groups[0] below.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(summary_heading(groups[0]), "Can be optimized (" + std::to_string(catalog().size()) + ")");
}

TEST(OverviewSummary, Subtitle) {
    // Seconds are cut off, not rounded, so 42.9 reads as 42. A negative age, as after the clock
    // was set back, is shown as 0.
    EXPECT_EQ(overview_subtitle("Windows 11 (build 26100)", "2026-11-30", 42.9),
              "Windows 11 (build 26100)   |   first scan 2026-11-30   |   checked 42 s ago");
    EXPECT_EQ(overview_subtitle("Windows 10 (build 19045)", "2026-01-02", -3.0),
              "Windows 10 (build 19045)   |   first scan 2026-01-02   |   checked 0 s ago");
}
