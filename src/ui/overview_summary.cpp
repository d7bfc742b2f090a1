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

std::vector<OverviewTile> overview_tiles(const TweakCounts& c, const Texts& t) {
    std::vector<OverviewTile> tiles;
    tiles.push_back({c.before, t.text("overview.tile.before"), t.text("overview.tile.before_note"), Tone::Green});
    tiles.push_back({c.by_us, t.text("overview.tile.by_us"), t.text("overview.tile.by_us_note"), Tone::Blue});
    if (c.waiting > 0)
        tiles.push_back({c.waiting, t.text("overview.tile.waiting"), t.text("overview.tile.waiting_note"), Tone::Amber});
    tiles.push_back({c.open, t.text("overview.tile.open"), t.text("overview.tile.open_note"),
                     c.open > 0 ? Tone::Amber : Tone::Grey});
    return tiles;
}

OverviewBar overview_bar(const TweakCounts& c, const Texts& texts) {
    const double divisor = c.applicable == 0 ? 1.0 : static_cast<double>(c.applicable);
    OverviewBar bar;
    bar.fraction = static_cast<float>(std::min(1.0, static_cast<double>(c.active) / divisor));
    bar.text = texts.text("overview.bar", {{"active", std::to_string(c.active)}, {"applicable", std::to_string(c.applicable)}});
    return bar;
}

std::string optimize_rest_label(size_t rest, const Texts& texts) {
    return texts.text("overview.optimize_rest", {{"count", std::to_string(rest)}});
}

namespace {

struct GroupRule {
    const char* label_id;
    Tone tone;
    bool can_optimize;
    Filed holds;
};

const GroupRule GROUP_RULES[] = {
    {"overview.group.waiting", Tone::Amber, false, Filed::Waiting},
    {"overview.group.open", Tone::Amber, true, Filed::Open},
    {"overview.group.before", Tone::Green, false, Filed::Before},
    {"overview.group.by_us", Tone::Blue, false, Filed::ByUs},
    {"overview.group.unavailable", Tone::Grey, false, Filed::Unavailable},
};

}  // namespace

std::vector<SummaryGroup> summary_groups(const TweakEngine& engine, bool memory_integrity_waits, const Texts& texts) {
    std::vector<SummaryGroup> groups;
    for (const GroupRule& rule : GROUP_RULES) {
        SummaryGroup group{texts.text(rule.label_id), rule.tone, rule.can_optimize, {}};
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

std::string summary_heading(const SummaryGroup& group, const Texts& texts) {
    return texts.text("overview.group_heading", {{"group", group.label}, {"count", std::to_string(group.entries.size())}});
}

std::string overview_subtitle(const std::string& windows_version, const std::string& first_scan_date,
                              double seconds_since_scan, const Texts& texts) {
    const long long seconds = seconds_since_scan > 0.0 ? static_cast<long long>(std::floor(seconds_since_scan)) : 0;
    return texts.text("overview.subtitle",
                      {{"windows", windows_version}, {"date", first_scan_date}, {"seconds", std::to_string(seconds)}});
}
