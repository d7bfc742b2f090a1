// The JSON the program reads: its own two records (which anyone may edit or damage on disk), the
// settings file a user brings from another PC, the update server's manifest and the redirects on
// the way to it.
#include <string>

#include "fuzz/feeds.h"
#include "fuzz/fuzz_input.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "profile/profile.h"
#include "sim/sim_pc.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "updater/manifest.h"
#include "updater/url.h"
#include "updater/version.h"
#include "tweaks/records/backup_file.h"

namespace {

constexpr const char* APPDATA = "C:\\Users\\fuzz\\AppData\\Roaming";

std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fresh data folder holding `name` with the input's bytes.
void put_in_data_folder(const std::string& name, const std::string& bytes) {
    sim::reset_disks();
    sim::set_environment("APPDATA", APPDATA);
    sim::add_file(join_path(data_folder(), name), bytes);
}

}  // namespace

void feed_backup_json(const std::uint8_t* data, std::size_t size) {
    const std::string text = text_of(data, size);
    const std::optional<Backup> read = backup_from_json(text);
    if (read) {
        // What was read is written back and reads the same: no old value changes on a save.
        const std::optional<Backup> again = backup_from_json(backup_to_json(*read));
        fuzz_check(again && *again == *read, "a backup read from backup.json does not survive its own save");
    }

    // At start: a usable file is taken as it is; any other one is kept aside under its own name.
    put_in_data_folder("backup.json", text);
    const Backup loaded = load_backup();
    if (read) {
        fuzz_check(loaded == *read, "load_backup gives another record than backup.json holds");
        return;
    }
    fuzz_check(loaded == Backup{}, "an unusable backup.json gave a record");
    bool kept_aside = false;
    for (const std::string& name : sim::files_in(data_folder()))
        if (name.rfind("backup.unreadable-", 0) == 0)
            kept_aside = kept_aside || sim::file_content(join_path(data_folder(), name)) == text;
    fuzz_check(kept_aside, "an unusable backup.json was not kept aside unchanged");
}

void feed_first_scan_json(const std::uint8_t* data, std::size_t size) {
    const std::string text = text_of(data, size);
    const std::optional<FirstScan> read = first_scan_from_json(text);
    if (read) {
        const std::optional<FirstScan> again = first_scan_from_json(first_scan_to_json(*read));
        fuzz_check(again && *again == *read, "a first-scan record does not survive its own save");
    }

    // At start: whatever the stored record says about a tweak stands; what it lacks is added.
    put_in_data_folder("first_scan.json", text);
    const std::vector<std::string> ids = {"game_mode", "hags", "hibernate_off"};
    const FirstScan completed = complete_first_scan(ids, {true, false, true});
    for (const std::string& id : ids)
        fuzz_check(completed.states.count(id) == 1, "the completed first-scan record lacks a tweak");
    fuzz_check(!completed.date.empty(), "the completed first-scan record has no date");
    if (read)
        for (const auto& [id, on] : read->states)
            fuzz_check(completed.states.at(id) == on, "a stored first-scan state changed");
}

void feed_profile_json(const std::uint8_t* data, std::size_t size) {
    // The vocabulary comes partly from the cleaner's table, which reads the environment and the
    // temporary folder.
    sim::reset_environment();
    sim::reset_folder_access();
    const ProfileVocabulary known = profile_vocabulary();
    const Result<Profile> read = read_profile(text_of(data, size), known);
    if (!read.ok()) {
        const std::string& error = read.error();
        fuzz_check(!error.empty() && error.find('\n') == std::string::npos, "a refusal is not one line of text");
        return;
    }
    // What was read is saved the same: a file opened and saved again keeps its settings.
    const Result<Profile> again = read_profile(write_profile(read.value()), known);
    fuzz_check(again.ok() && again.value() == read.value(), "a settings file does not survive its own save");
}

void feed_version_json(const std::uint8_t* data, std::size_t size) {
    const Result<Info> manifest = read_manifest(text_of(data, size));
    if (!manifest.ok()) {
        fuzz_check(!manifest.error().empty(), "a refused manifest gives no reason");
        return;
    }
    // What the updater does with an accepted manifest before it downloads anything.
    const Info& info = manifest.value();
    fuzz_check(!version_numbers(info.version).empty(), "a version text gives no numbers");
    const bool newer = is_newer_version(info.version, "0.10.0");
    fuzz_check(!(newer && is_newer_version("0.10.0", info.version)), "two versions are newer than each other");
    if (is_safe_file_name(info.file))
        fuzz_check(info.file.find('\\') == std::string::npos && info.file.find('/') == std::string::npos,
                   "a file name with a folder part passed as safe");
}

void feed_redirect_location(const std::uint8_t* data, std::size_t size) {
    // The base is the address just asked, which the updater has already checked to be https.
    const std::vector<std::string> parts = split_parts(data, size);
    const std::string base = parts.size() > 1 && is_https_address(parts[0]) ? parts[0] : "https://updates.example/a/version.json";
    const std::string& location = parts.back();
    const std::string next = resolve_location(base, location);
    (void)is_https_address(next);
}
