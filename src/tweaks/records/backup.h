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

