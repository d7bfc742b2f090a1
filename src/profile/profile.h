#pragma once
// The settings file: which tweaks a user wants, saved on one PC and opened on another (or named on
// the command line) to set the same tweaks there. It is UTF-8 JSON:
//
//   {
//     "format": "ZintraBoost settings",
//     "version": 1,
//     "tweaks_on": ["game_mode", "hags"],
//     "leave_alone": ["power_plan"],
//     "startup_off": ["Discord"],
//     "clean": ["user_temp", "thumbs"]
//   }
//
// - format: always "ZintraBoost settings", so that another JSON file is not taken for one.
// - version: a whole number; a file of a later version is refused rather than half understood.
// - tweaks_on (required): the tweak ids to have on. A catalog tweak in neither this list nor
//   leave_alone is to be off.
// - leave_alone (optional): tweak ids the file deliberately does not set, whatever their state.
// - startup_off (optional): names of startup items to switch off, matched against the PC's list
//   when the file is applied (an item the PC does not have is no error).
// - clean (optional): Clean up category ids to run; absent means no cleaning.
//
// The reader is strict, because such a file is often written by hand for many PCs and a mistake
// must not silently do nothing: an unknown member or id, a member given twice, an id listed twice
// or both on and left alone, or text after the object refuses the whole file with one line naming
// the place.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

inline constexpr const char* PROFILE_FORMAT = "ZintraBoost settings";
inline constexpr int PROFILE_VERSION = 1;
inline constexpr std::size_t PROFILE_LIMIT = 1024 * 1024;  // bytes; a larger file is refused

struct Profile {
    std::vector<std::string> tweaks_on;
    std::vector<std::string> leave_alone;
    std::vector<std::string> startup_off;
    std::optional<std::vector<std::string>> clean;  // absent: no cleaning

    bool operator==(const Profile& other) const {
        return tweaks_on == other.tweaks_on && leave_alone == other.leave_alone &&
               startup_off == other.startup_off && clean == other.clean;
    }
    bool operator!=(const Profile& other) const { return !(*this == other); }
};

// The ids a file may name: the catalog's tweak ids and the cleaner's category ids.
struct ProfileVocabulary {
    std::vector<std::string> tweak_ids;
    std::vector<std::string> clean_ids;
};

// The file's settings, or the first fault found as one line of English naming its place.
Result<Profile> read_profile(std::string_view text, const ProfileVocabulary& known);

// The file for the settings: two-space indented, members in the order above, leave_alone and
// startup_off only when they hold names, clean only when present.
std::string write_profile(const Profile& profile);

// This program's vocabulary.
ProfileVocabulary profile_vocabulary();
