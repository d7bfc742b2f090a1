#pragma once
// What a settings file would do on this PC, read from the tweaks as they are now: the window shows
// it before anything changes, and the window and the command line then carry out exactly it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "startup/startup_entry.h"
#include "tweaks/engine.h"

// A tweak the file names that this run cannot change, and why.
struct PlanSkip {
    size_t index = 0;
    std::string reason;
};

struct ProfilePlan {
    std::vector<size_t> switch_on;        // off now and wanted on, in catalog order
    std::vector<size_t> already_on;       // wanted on and on (or on after a restart)
    std::vector<PlanSkip> cannot;         // wanted on or off, but not changeable here
    std::vector<size_t> switch_off;       // switched on by this program and wanted off
    std::vector<StartupEntry> startup_off;    // startup items of the file's names that start with Windows
    std::vector<std::string> startup_missing; // names the file gives that this PC has no item of
    std::vector<StartupEntry> startup_per_user;  // items left alone for the system account
};

// `as_system`: the run is the system account's, whose registry hive is not the player's: the
// signed-in user's tweaks and startup items are left alone (PER_USER_SKIP). `game_folder`: where
// THE FINALS is, nothing when it was not found; a tweak that acts on the game's folder then cannot
// be switched on (GAME_NOT_FOUND_SKIP), and the first run after the game is found switches it on.
ProfilePlan plan_profile(const TweakEngine& engine, const std::vector<StartupEntry>& startup, const Profile& profile,
                         bool as_system, const std::optional<std::string>& game_folder);

// The settings file of this PC: the tweaks that are on now (also those on after a restart).
Profile profile_of(const TweakEngine& engine);

// Whether the plan changes nothing: the PC matches the file.
bool plan_matches(const ProfilePlan& plan);

inline constexpr const char* PER_USER_SKIP = "per-user: run as the signed-in user";
inline constexpr const char* GAME_NOT_FOUND_SKIP = "THE FINALS was not found";
