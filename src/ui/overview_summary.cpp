/*
 * Turns the tweak engine's catalog and states into the numbers and texts of the Overview's upper
 * half. count_tweaks sorts the tweaks by state, and the tiles and the bar are built from its
 * counts alone. summary_groups goes back to the engine and lists the tweaks by title, one group
 * per rule. Catalog and states are matched by position, so both must keep the same order.
 */
#include "ui/overview_summary.h"

#include <algorithm>
#include <cmath>

#include "tweaks/states.h"

// With 20 tweaks, of which 5 were active before, 3 are active by us, 2 waiting, 6 off and 4 not
// available, active is 8 and applicable is 16. Waiting tweaks count as applicable but not yet as
// active, and rest is a part of open, not a further group.
TweakCounts count_tweaks(const TweakEngine& engine) {
    TweakCounts c;
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        const Tweak& tweak = engine.catalog[i];
        switch (engine.states[i]) {
        case TweakState::Active:
            if (applied_by_us(engine.backup, tweak.id))
                c.by_us++;
            else
                c.before++;
            break;
        case TweakState::PendingRestart: c.waiting++; break;
        case TweakState::Off:
            c.open++;
            if (tweak.recommended)
                c.rest++;
            break;
        case TweakState::NotAvailable: c.unavailable++; break;
        }
    }
    c.active = c.before + c.by_us;
    c.applicable = engine.catalog.size() - c.unavailable;
    return c;
}

std::vector<OverviewTile> overview_tiles(const TweakCounts& c) {
    std::vector<OverviewTile> tiles;
    tiles.push_back({c.before, "already optimized", "before Zintra Boost / by you", Tone::Green});
    tiles.push_back({c.by_us, "optimized by Zintra Boost", "old values backed up", Tone::Blue});
    if (c.waiting > 0)
        tiles.push_back({c.waiting, "waiting for restart", "already switched on", Tone::Amber});
    tiles.push_back({c.open, "can be optimized", "see below", c.open > 0 ? Tone::Amber : Tone::Grey});
    return tiles;
}

OverviewBar overview_bar(const TweakCounts& c) {
    // With nothing applicable the divisor becomes 1, so the bar shows 0 instead of dividing by
    // zero.
    const double divisor = c.applicable == 0 ? 1.0 : static_cast<double>(c.applicable);
    OverviewBar bar;
    bar.fraction = static_cast<float>(std::min(1.0, static_cast<double>(c.active) / divisor));
    bar.text = std::to_string(c.active) + " of " + std::to_string(c.applicable) + " Windows gaming settings active";
    return bar;
}

std::string optimize_rest_label(size_t rest) {
    return "Optimize the rest (" + std::to_string(rest) + ")";
}

namespace {

struct GroupRule {
    const char* label;
    Tone tone;
    bool can_optimize;
    bool (*holds)(TweakState state, bool by_us);
};

// The order here is the order on screen. The conditions exclude one another, so a tweak lands in
// at most one group. They must stay in step with the switch in count_tweaks, or headings and tiles
// will show different numbers.
const GroupRule GROUP_RULES[] = {
    {"Waiting for restart", Tone::Amber, false,
     [](TweakState s, bool) { return s == TweakState::PendingRestart; }},
    {"Can be optimized", Tone::Amber, true, [](TweakState s, bool) { return s == TweakState::Off; }},
    {"Already optimized before Zintra Boost", Tone::Green, false,
     [](TweakState s, bool by_us) { return s == TweakState::Active && !by_us; }},
    {"Optimized by Zintra Boost", Tone::Blue, false,
     [](TweakState s, bool by_us) { return s == TweakState::Active && by_us; }},
    {"Not available on this PC", Tone::Grey, false, [](TweakState s, bool) { return s == TweakState::NotAvailable; }},
};

}  // namespace

std::vector<SummaryGroup> summary_groups(const TweakEngine& engine) {
    std::vector<SummaryGroup> groups;
    for (const GroupRule& rule : GROUP_RULES) {
        SummaryGroup group{rule.label, rule.tone, rule.can_optimize, {}};
        for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
            const Tweak& tweak = engine.catalog[i];
            const TweakState state = engine.states[i];
            if (!rule.holds(state, applied_by_us(engine.backup, tweak.id)))
                continue;
            // The index stored is the place in the catalog, not in the group: it comes back with a
            // click on the entry's button and picks the tweak to switch.
            group.entries.push_back({i, tweak.title, !tweak.recommended,
                                     state_text(tweak, state, engine.backup, engine.first_scan, engine.dual_ccd_x3d)});
        }
        if (!group.entries.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

std::string summary_heading(const SummaryGroup& group) {
    return std::string(group.label) + " (" + std::to_string(group.entries.size()) + ")";
}

std::string overview_subtitle(const std::string& windows_version, const std::string& first_scan_date,
                              double seconds_since_scan) {
    // Part seconds are cut, not rounded: 12.9 shows as 12.
    const long long seconds = seconds_since_scan > 0.0 ? static_cast<long long>(std::floor(seconds_since_scan)) : 0;
    return windows_version + "   |   first scan " + first_scan_date + "   |   checked " + std::to_string(seconds) +
           " s ago";
}
