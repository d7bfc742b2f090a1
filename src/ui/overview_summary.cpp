#include "ui/overview_summary.h"

#include <algorithm>
#include <cmath>

#include "game/requirements.h"
#include "tweaks/row_texts.h"
#include "tweaks/states.h"

namespace {

enum class Filed { Waiting, Open, Before, ByUs, Unavailable };

// The one rule that files a tweak, shared by the counts and the groups.
Filed filed(const TweakEngine& engine, size_t i) {
    const TweakState state = engine.states[i];
    if (state == TweakState::NotAvailable)
        return Filed::Unavailable;
    if (waits_for_restart(engine, i))
        return Filed::Waiting;
    if (state == TweakState::Off)
        return Filed::Open;
    return made_by_us(engine, i) ? Filed::ByUs : Filed::Before;
}

}  // namespace

TweakCounts count_tweaks(const TweakEngine& engine, bool memory_integrity_waits) {
    TweakCounts c;
    c.waiting = memory_integrity_waits ? 1 : 0;
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        if (engine.states[i] == TweakState::Off && engine.catalog[i].recommended)
            c.rest++;  // what "Optimize the rest" switches on, waiting or not
        switch (filed(engine, i)) {
        case Filed::Waiting: c.waiting++; break;
        case Filed::Open: c.open++; break;
        case Filed::Before: c.before++; break;
        case Filed::ByUs: c.by_us++; break;
        case Filed::Unavailable: c.unavailable++; break;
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
    Filed holds;
};

const GroupRule GROUP_RULES[] = {
    {"Waiting for restart", Tone::Amber, false, Filed::Waiting},
    {"Can be optimized", Tone::Amber, true, Filed::Open},
    {"Already optimized before Zintra Boost", Tone::Green, false, Filed::Before},
    {"Optimized by Zintra Boost", Tone::Blue, false, Filed::ByUs},
    {"Not available on this PC", Tone::Grey, false, Filed::Unavailable},
};

}  // namespace

std::vector<SummaryGroup> summary_groups(const TweakEngine& engine, bool memory_integrity_waits) {
    std::vector<SummaryGroup> groups;
    for (const GroupRule& rule : GROUP_RULES) {
        SummaryGroup group{rule.label, rule.tone, rule.can_optimize, {}};
        for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
            const Tweak& tweak = engine.catalog[i];
            if (filed(engine, i) == rule.holds)
                group.entries.push_back({i, tweak.title, !tweak.recommended, row_text(engine, i)});
        }
        // Switched on in Windows Security, running after the restart: what the restart notice also
        // stands for.
        if (rule.holds == Filed::Waiting && memory_integrity_waits)
            group.entries.push_back({engine.catalog.size(), MEMORY_INTEGRITY_TITLE, false, PENDING_RESTART_TEXT});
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
    const long long seconds = seconds_since_scan > 0.0 ? static_cast<long long>(std::floor(seconds_since_scan)) : 0;
    return windows_version + "   |   first scan " + first_scan_date + "   |   checked " + std::to_string(seconds) +
           " s ago";
}
