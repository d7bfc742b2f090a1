#pragma once
// What the Overview's upper half shows about the tweaks: the counts behind the tiles and the bar,
// the tiles, the bar, the summary groups and the subtitle. Plain functions of the engine's data.
#include <cstddef>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "tweaks/engine.h"
#include "ui/style.h"

// Each tweak is counted once, where its group files it: a change that waits for a restart counts
// as waiting whatever its state reads, and Memory Integrity switched on but not running yet counts
// as waiting too (the restart notice stands for both).
struct TweakCounts {
    size_t before = 0;       // Active, found so (not made so by us)
    size_t by_us = 0;        // Active, switched on by us or with our power plan
    size_t waiting = 0;      // waits for a restart
    size_t open = 0;         // Off, not waiting
    size_t unavailable = 0;  // NotAvailable
    size_t active = 0;       // before + by_us
    size_t applicable = 0;   // all but the unavailable ones
    size_t rest = 0;         // Off and recommended: what "Optimize the rest" switches on
};
TweakCounts count_tweaks(const TweakEngine& engine, bool memory_integrity_waits);

struct OverviewTile {
    size_t count = 0;
    std::string label;
    std::string second_line;
    Tone tone = Tone::Plain;
};
// Three or four tiles: the "waiting for restart" tile only while something waits.
std::vector<OverviewTile> overview_tiles(const TweakCounts& counts, const Texts& texts = english_texts());

struct OverviewBar {
    float fraction = 0.0f;  // 0..1
    std::string text;
};
OverviewBar overview_bar(const TweakCounts& counts, const Texts& texts = english_texts());

// "Optimize the rest (3)".
std::string optimize_rest_label(size_t rest, const Texts& texts = english_texts());

struct SummaryEntry {
    size_t index = 0;  // into the catalog
    std::string title;
    bool optional = false;  // not recommended: tagged "Optional"
    std::string state_text;
};
struct SummaryGroup {
    std::string label;
    Tone tone = Tone::Plain;
    bool can_optimize = false;  // its entries carry an "Optimize" button
    std::vector<SummaryEntry> entries;
};
// The groups that hold tweaks, in display order; entries in catalog order, and Memory Integrity
// last in "Waiting for restart" while it waits (its index is the catalog's size).
std::vector<SummaryGroup> summary_groups(const TweakEngine& engine, bool memory_integrity_waits,
                                        const Texts& texts = english_texts());
// "Waiting for restart (2)".
std::string summary_heading(const SummaryGroup& group, const Texts& texts = english_texts());

// The weak line under the heading: version, first-scan date and how long ago the last scan was
// (whole seconds; 0 when the clock went backwards).
std::string overview_subtitle(const std::string& windows_version, const std::string& first_scan_date,
                              double seconds_since_scan, const Texts& texts = english_texts());
