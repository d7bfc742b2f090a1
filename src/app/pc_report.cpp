/*
 * Builds the plain-text report from the app's state and a set of live readings, then puts it on
 * the clipboard. pc_report_text runs one helper per section, each appending to the same string, so
 * the order of the calls is the order of the sections. It takes the readings and the time as
 * arguments, and copy_report is where they are read.
 */
#include "app/pc_report.h"

#include <algorithm>

#include "app/history_actions.h"
#include "app/status.h"
#include "app_info.h"
#include "game/requirements.h"
#include "platform/clipboard.h"
#include "sysfacts/fact_texts.h"
#include "tweaks/row_texts.h"
#include "tweaks/states.h"

namespace {

// The current and the highest rate are checked apart, so either can be missing: "2560x1440 at 144
// Hz (up to 165 Hz)", or "2560x1440 at an unknown refresh rate".
std::string monitor_text(const MonitorInfo& monitor) {
    std::string text = std::to_string(monitor.width) + "x" + std::to_string(monitor.height) + " at ";
    if (!refresh_rate_known(monitor.current_hz))
        text += "an unknown refresh rate";
    else
        text += std::to_string(monitor.current_hz) + " Hz";
    if (refresh_rate_known(monitor.max_hz))
        text += " (up to " + std::to_string(monitor.max_hz) + " Hz)";
    return text;
}

void add_pc(std::string& text, const AppState& app, const LiveReadings& live) {
    const PcFacts& facts = app.pc_facts.facts;
    text += "PC\n";
    text += "  Windows: " + (app.pc_facts.windows_version.empty() ? std::string("unknown") : app.pc_facts.windows_version) + "\n";
    // An empty name, a memory size of 0 or a missing monitor becomes "unknown", so the line stays
    // in the report and shows that the reading failed.
    text += "  CPU: " + (live.cpu_name.empty() ? std::string("unknown") : live.cpu_name) + ", " +
            std::to_string(live.threads) + " threads\n";
    text += "  Memory: " + (live.ram_gb > 0.0 ? ram_text(live.ram_gb) : std::string("unknown")) + "\n";
    text += std::string("  Power: ") + (live.on_battery ? "on battery" : "plugged in") + "\n";
    text += "  Main monitor: " + (facts.monitor ? monitor_text(*facts.monitor) : std::string("unknown")) + "\n";
    for (const GpuInfo& gpu : facts.gpus)
        text += "  Graphics: " + gpu.name + ", " + driver_text(gpu) + "\n";
    text += std::string("  Page file: ") + (facts.page_file_on ? "on" : "off") + "\n";
    for (const DiskInfo& disk : facts.disks)
        text += std::string("  Drive ") + disk.letter + ": (" + disk.label + "): " +
                (disk.media.empty() ? std::string("type unknown") : disk.media) + ", " + disk_space_text(disk) + "\n";
    text += "  THE FINALS: " + (app.game.folder ? *app.game.folder : std::string("not found")) + "\n";
}

const char* requirement_word(RequirementState state) {
    switch (state) {
    case RequirementState::Met: return "met";
    case RequirementState::NotMet: return "NOT met";
    case RequirementState::NotSupported: return "not supported on this PC";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new state has no word.
    return "unknown";
}

void add_readiness(std::string& text, const Readiness& readiness) {
    text += "\nTHE FINALS ready?\n";
    for (const Requirement& requirement : requirements(readiness)) {
        text += std::string("  ") + requirement.title + ": " + requirement_word(requirement.state);
        // The hint is shown only where the requirement is not met, and an empty one leaves no
        // empty brackets.
        if (requirement.state == RequirementState::NotMet && requirement.hint[0] != '\0')
            text += std::string(" (") + requirement.hint + ")";
        text += "\n";
    }
}

void add_tweaks(std::string& text, const AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    text += "\nTweaks\n";
    // Until the first scan is done the states would tell nothing true about this PC, so the
    // section says so and ends.
    if (first_scan_pending(app.changes)) {
        text += "  still being checked\n";
        return;
    }
    // The states run parallel to the catalog by index; the second bound stops the loop if there
    // are fewer states than tweaks.
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        const Tweak& tweak = engine.catalog[i];
        // The first match wins: a tweak with its own backup is named as such, even if it would
        // also count as part of the power plan.
        const char* origin = applied_by_us(engine.backup, tweak.id) ? ", changed by Zintra Boost (its old value is backed up)"
                             : came_with_our_plan(engine, i)        ? ", changed by Zintra Boost with its power plan"
                                                                    : ", not changed by Zintra Boost";
        text += "  " + tweak.title + ": " + row_state_word(engine, i) + origin + "\n";
    }
}

void add_history(std::string& text, const std::vector<HistoryEvent>& history) {
    // With 35 events and a limit of 20, this shows 20, from index 34 down to 15. With 3 events it
    // shows 3, and an empty history gives "Last 0 changes". As shown never exceeds the size, the
    // index below cannot wrap.
    const size_t shown = std::min(history.size(), REPORT_HISTORY_EVENTS);
    text += "\nLast " + std::to_string(shown) + " changes, newest first\n";
    for (size_t i = 0; i < shown; i++)
        text += "  " + history_sentence(history[history.size() - 1 - i]) + "\n";
}

}  // namespace

std::string pc_report_text(const AppState& app, const LiveReadings& live, const std::string& time) {
    std::string text = std::string("Zintra Boost ") + APP_VERSION + " report, " + time + "\n\n";
    add_pc(text, app, live);
    add_readiness(text, app.pc_facts.readiness);
    add_tweaks(text, app);
    add_history(text, app.history);
    return text;
}

void copy_report(AppState& app) {
    // Everything is read at the moment of copying, and the one text is built before the clipboard
    // is touched.
    const std::string text = pc_report_text(app, read_live_readings(), history_time_now());
    if (set_clipboard_text(text))
        set_status(app, REPORT_COPIED, true);
    else
        set_status(app, HISTORY_NOT_COPIED, false);
}
