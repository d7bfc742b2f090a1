#pragma once
// The Overview's check rows: the read-only PC checks and the anti-cheat readiness, each a verdict,
// a label, an optional detail and at most one button that opens a Windows settings page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sysfacts/readiness.h"
#include "startup/startup_entry.h"
#include "sysfacts/live_readings.h"
#include "sysfacts/pc_facts.h"
#include "app/clicks.h"
#include "ui/widgets.h"


struct CheckLine {
    Verdict verdict = Verdict::Unknown;
    bool minor = false;  // a bad verdict shows "LOW" instead of "FIX"
    std::string label;
    std::string detail;  // "" for none
    CheckAction action = CheckAction::None;
};

// The button each action draws after its row, and what it opens.
const char* check_action_label(CheckAction action);

// Disks (with the HDD row after a game drive on a hard disk), monitor, adapters, CPU, battery,
// RAM and page file, in that order. Rows whose facts are missing are left out.
std::vector<CheckLine> pc_check_rows(const PcFacts& facts, bool probe_running, const LiveReadings& live);

// Memory Integrity, driver signing, kernel debugging, Secure Boot and the game.
std::vector<CheckLine> readiness_check_rows(const Readiness& readiness, const std::optional<std::string>& game_folder);

// "5 apps start with Windows": the entries switched on.
std::string startup_count_text(const std::vector<StartupEntry>& entries);
