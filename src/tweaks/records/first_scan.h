#pragma once
// What the very first scan found, kept in first_scan.json next to backup.json.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FirstScan {
    std::string date;                    // YYYY-MM-DD, local time of the first scan
    std::map<std::string, bool> states;  // tweak id -> was in effect (Active or PendingRestart)

    bool operator==(const FirstScan& other) const { return date == other.date && states == other.states; }
};

// Whether the first scan saw the tweak with this id in effect; no for an id it does not hold.
bool seen_on_first(const FirstScan& record, const std::string& id);

std::string first_scan_to_json(const FirstScan& record);
std::optional<FirstScan> first_scan_from_json(const std::string& text);

// "YYYY-MM-DD" of the local date today.
std::string today_text();

// The start-up step: reads first_scan.json, gives it today's date if it has none and adds every id
// it lacks with what this scan saw (`seen_on`, index-aligned with `ids`), then writes the file when
// anything was added. Ids it already knows keep their stored value.
FirstScan complete_first_scan(const std::vector<std::string>& ids, const std::vector<bool>& seen_on);
