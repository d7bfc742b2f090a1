#pragma once
// The old values of every change the program made, kept in backup.json in the data folder.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "reg/registry.h"

struct Backup {
    std::map<std::string, RegValue> reg;                     // "id|ROOT|path|name" -> old value
    std::map<std::string, std::optional<std::string>> dx;   // tweak id -> old setting, none if absent
    std::optional<std::pair<std::string, RegValue>> gpu;     // single-executable form, still restored
    std::map<std::string, RegValue> gpu_multi;               // executable path -> old GpuPreference
    std::optional<std::string> power_prev;
    std::optional<std::string> power_ours;
    std::optional<std::string> power_mode_prev;
    std::map<std::string, std::pair<std::string, std::uint32_t>> power_settings;  // "id|setting" -> (plan, old)
    std::optional<std::array<std::uint32_t, 3>> access;
    std::optional<bool> hibernate_was_on;
    std::vector<std::string> defender_added;
    std::optional<std::pair<bool, bool>> animations;

    bool operator==(const Backup& other) const;
};

// The key of one registry value in `reg`.
std::string reg_backup_key(const std::string& tweak_id, RegRoot root, const std::string& path, const std::string& name);

// %APPDATA%\ZintraBoost, or .\ZintraBoost when APPDATA is not set.
std::string data_folder();

std::string backup_to_json(const Backup& backup);
// Nothing when the text is rejected.
std::optional<Backup> backup_from_json(const std::string& text);

// The record in backup.json; empty when there is none or it cannot be used. A backup.json that
// exists but cannot be used is first moved aside to backup.unreadable-<date>-<time>.json in the
// same folder, so that the next save cannot destroy the old values it may still hold.
Backup load_backup();

// Writes the record to backup.tmp, flushed to disk, and moves it over backup.json. A failure says
// why in a few words ("disk full"); backup.json then still holds the previous complete record.
// Callers that are about to change Windows must stop on a failure; the others may ignore it, as
// the record in memory stays the truth for the run.
Status save_backup(const Backup& backup);
