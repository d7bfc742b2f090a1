/*
 * Builds one plain-text report from the app's state and a fresh set of live readings, and copies
 * it to the clipboard. Each section helper appends to the same string, so the order of the calls
 * is the order of the report. Missing facts are written out as "unknown" or "not found" instead of
 * dropping their line, and the outcome of the copy goes to the status line.
 */
#include "app/pc_report.h"

#include <algorithm>
#include <cstdio>

#include "app/history_actions.h"
#include "app/status.h"
#include "app_info.h"
#include "game/requirements.h"
#include "platform/clipboard.h"
#include "tweaks/states.h"

namespace {

std::string gb_text(double gb) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f GB", gb);
    return text;
}

// Pads month and day to two digits, so 7 March 2024 reads "2024-03-07".
std::string date_text(const DriverDate& date) {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.year), static_cast<unsigned>(date.month),
                  static_cast<unsigned>(date.day));
    return text;
}

// Mixes two sources: `facts` holds what the app gathered earlier, `live` what the caller has just
// read.
void add_pc(std::string& text, const AppState& app, const LiveReadings& live) {
    const PcFacts& facts = app.pc_facts.facts;
    text += "PC\n";
    text += "  Windows: " + (app.pc_facts.windows_version.empty() ? std::string("unknown") : app.pc_facts.windows_version) + "\n";
    text += "  CPU: " + (live.cpu_name.empty() ? std::string("unknown") : live.cpu_name) + ", " +
            std::to_string(live.threads) + " threads\n";
    // Zero memory stands for a reading that is not there, so it is not printed as "0.0 GB".
    text += "  Memory: " + (live.ram_gb > 0.0 ? gb_text(live.ram_gb) : std::string("unknown")) + "\n";
    text += std::string("  Power: ") + (live.on_battery ? "on battery" : "plugged in") + "\n";
    if (facts.monitor)
        text += "  Main monitor: " + std::to_string(facts.monitor->width) + "x" + std::to_string(facts.monitor->height) +
                " at " + std::to_string(facts.monitor->current_hz) + " Hz (up to " +
                std::to_string(facts.monitor->max_hz) + " Hz)\n";
    else
        text += "  Main monitor: unknown\n";
    // One line for each graphics card, and none at all when the list is empty. The date is added
    // only if the driver has one.
    for (const GpuInfo& gpu : facts.gpus)
        text += "  Graphics: " + gpu.name + ", driver " + (gpu.driver_version.empty() ? "unknown" : gpu.driver_version) +
                (gpu.driver_date ? " of " + date_text(*gpu.driver_date) : std::string()) + "\n";
    text += std::string("  Page file: ") + (facts.page_file_on ? "on" : "off") + "\n";
    for (const DiskInfo& disk : facts.disks)
        text += std::string("  Drive ") + disk.letter + ": (" + disk.label + "): " +
                (disk.media.empty() ? std::string("type unknown") : disk.media) + ", " + gb_text(disk.free_gb) +
                " free of " + gb_text(disk.total_gb) + "\n";
    text += "  THE FINALS: " + (app.game.folder ? *app.game.folder : std::string("not found")) + "\n";
}

const char* requirement_word(RequirementState state) {
    switch (state) {
    case RequirementState::Met: return "met";
    case RequirementState::NotMet: return "NOT met";
    case RequirementState::NotSupported: return "not supported on this PC";
    }
    // Reached only by a value outside the three cases above.
    return "unknown";
}

void add_readiness(std::string& text, const Readiness& readiness) {
    text += "\nTHE FINALS ready?\n";
    for (const Requirement& requirement : requirements(readiness)) {
        text += std::string("  ") + requirement.title + ": " + requirement_word(requirement.state);
        // The hint is shown only for a requirement that is not met, and an empty hint leaves no
        // empty brackets behind.
        if (requirement.state == RequirementState::NotMet && requirement.hint[0] != '\0')
            text += std::string(" (") + requirement.hint + ")";
        text += "\n";
    }
}

void add_tweaks(std::string& text, const AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    text += "\nTweaks\n";
    // Until the first scan is done there are no states worth reporting, so one line replaces the
    // whole list.
    if (first_scan_pending(app.tweaks)) {
        text += "  still being checked\n";
        return;
    }
    // A state belongs to the tweak at the same index. Checking both sizes keeps the loop inside
    // the shorter list if their lengths differ.
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        const Tweak& tweak = engine.catalog[i];
        text += "  " + tweak.title + ": " + state_word(engine.states[i]) +
                (applied_by_us(engine.backup, tweak.id) ? ", changed by Zintra Boost (its old value is backed up)"
                                                         : ", not changed by Zintra Boost") +
                "\n";
    }
}

void add_history(std::string& text, const std::vector<HistoryEvent>& history) {
    // The heading gives the number really listed: with 5 events it says "Last 5", not 20.
    const size_t shown = std::min(history.size(), REPORT_HISTORY_EVENTS);
    text += "\nLast " + std::to_string(shown) + " changes, newest first\n";
    // Events are stored oldest first, so this counts back from the end: with 50 events it prints
    // indexes 49 down to 30.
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
    // Readings and time are taken at the moment of copying, so the report's date matches its live
    // values.
    const std::string text = pc_report_text(app, read_live_readings(), history_time_now());
    if (set_clipboard_text(text))
        set_status(app, REPORT_COPIED, true);
    else
        set_status(app, HISTORY_NOT_COPIED, false);
}
