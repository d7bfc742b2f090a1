/*
 * Gathers the startup items from the Run keys and the user's Startup folder into one sorted list,
 * and switches single items on or off. Both readers build their entries with make_entry, which
 * looks up the approval flag and records where it lives. set_startup_enabled later writes to that
 * same root and key, so an entry carries all that is needed to switch it.
 */
#include "startup/startup_entries.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/environment.h"
#include "platform/paths.h"
#include "reg/registry.h"
#include "startup/approval_flag.h"
#include "startup/startup_system.h"
#include "text/ascii.h"
#include "text/lower_case.h"

namespace {

constexpr const char* APPROVED_BASE = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";
constexpr const char* STARTUP_FOLDER_BELOW_APPDATA = "Microsoft\\Windows\\Start Menu\\Programs\\Startup";

// The leaf must pair with its Run key, as the same name can have separate flags: the 32-bit key
// uses APPROVED_BASE + "Run32", the 64-bit one "Run".
struct RunKeySource {
    RegRoot root;
    const char* run_key;
    const char* approved_leaf;  // below APPROVED_BASE, in the same root
    const char* label;
};

constexpr RunKeySource RUN_KEYS[] = {
    {RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Run", SOURCE_CURRENT_USER},
    {RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Run", SOURCE_ALL_USERS},
    {RegRoot::HKLM, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "Run32", SOURCE_ALL_USERS_32},
};

StartupEntry make_entry(std::string name, std::string command, const char* label, RegRoot root,
                        const char* approved_leaf) {
    StartupEntry entry;
    entry.approved_key = std::string(APPROVED_BASE) + approved_leaf;
    entry.root = root;
    // Must come before the next line, which moves name away and would leave the lookup without it.
    entry.enabled = approval_allows_start(read_value(root, entry.approved_key, name));
    entry.name = std::move(name);
    entry.command = std::move(command);
    entry.source = label;
    return entry;
}

bool is_desktop_ini(const std::string& name) {
    return ascii_equal_ignoring_case(name, "desktop.ini");
}

void read_run_keys(std::vector<StartupEntry>& entries) {
    for (const RunKeySource& source : RUN_KEYS) {
        for (auto& [name, value] : list_values(source.root, source.run_key)) {
            // A value that is not a string stays in the list with an empty command.
            std::string command = value.kind == RegValue::Kind::Str ? std::move(value.str) : std::string();
            entries.push_back(make_entry(name, std::move(command), source.label, source.root, source.approved_leaf));
        }
    }
}

void read_startup_folder(std::vector<StartupEntry>& entries) {
    const std::optional<std::string> appdata = environment_variable("APPDATA");
    // An empty variable is treated as unset: it would point at the root of the current drive.
    if (!appdata || appdata->empty())
        return;
    const std::string folder = join_path(*appdata, STARTUP_FOLDER_BELOW_APPDATA);
    for (std::string& name : folder_entry_names(folder)) {
        if (is_desktop_ini(name))
            continue;
        // Built while name still holds its text, since the call below moves it into the entry.
        std::string path = join_path(folder, name);
        entries.push_back(make_entry(std::move(name), std::move(path), SOURCE_STARTUP_FOLDER, RegRoot::HKCU,
                                     "StartupFolder"));
    }
}

}  // namespace

std::vector<StartupEntry> read_startup_entries() {
    std::vector<StartupEntry> entries;
    read_run_keys(entries);
    read_startup_folder(entries);
    sort_by_name(entries);
    return entries;
}

void sort_by_name(std::vector<StartupEntry>& entries) {
    // The lower-cased keys are computed once per entry instead of in every comparison. "Discord"
    // and "discord" get equal keys, and the stable sort then keeps them in the order they were
    // read, Run keys before the folder.
    std::vector<std::pair<std::string, StartupEntry>> keyed;
    keyed.reserve(entries.size());
    for (StartupEntry& entry : entries)
        keyed.emplace_back(unicode_lower(entry.name), std::move(entry));
    // std::string compares its bytes as unsigned values, and a prefix before the longer text.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < entries.size(); i++)
        entries[i] = std::move(keyed[i].second);
}

// Writes only the approval flag; the Run value or the file in the folder stays as it is, which is
// what lets the item be switched on again. The entry's enabled field follows only after a
// successful write, so on failure it keeps its previous state and the error text is returned.
Outcome set_startup_enabled(StartupEntry& entry, bool on) {
    const RegValue flag = RegValue::Bin(approval_bytes(on, system_time_as_filetime()));
    const Status written = write_value(entry.root, entry.approved_key, entry.name, flag);
    if (!written.ok())
        return Outcome{false, written.error()};
    entry.enabled = on;
    return Outcome{true, entry.name + ": " + (on ? "starts with Windows" : "no longer starts with Windows")};
}
