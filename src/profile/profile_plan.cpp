/*
 * Compares a Profile with the engine's tweak states and the PC's startup entries and sorts the
 * differences into the lists of a ProfilePlan, without changing anything itself. plan_profile
 * passes each tweak index to plan_tweak and each startup name to plan_startup. plan_matches then
 * tells whether work is left, and profile_of goes the other way, from the current states to a
 * Profile.
 */
#include "profile/profile_plan.h"

#include <algorithm>

#include "text/ascii.h"
#include "tweaks/needs_game.h"
#include "tweaks/scope.h"
#include "tweaks/states.h"

namespace {

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A tweak waiting for a restart counts as on, so it is not applied a second time and profile_of
// saves it.
bool is_on(TweakState state) {
    return state == TweakState::Active || state == TweakState::PendingRestart;
}

void plan_tweak(const TweakEngine& engine, const Profile& profile, bool as_system, bool game_found, size_t i,
                ProfilePlan& plan) {
    // The index serves catalog and states alike, so it must be below both sizes; the loop in
    // plan_profile sees to that.
    const Tweak& tweak = engine.catalog[i];
    const TweakState state = engine.states[i];
    const bool wanted_on = listed(profile.tweaks_on, tweak.id);
    // Only what this program switched on can be switched off: its old value is in the backup.
    const bool wanted_off = !wanted_on && !listed(profile.leave_alone, tweak.id) && applied_by_us(engine.backup, tweak.id);
    // A tweak that is on but was not set by this program, and that the file does not name, ends
    // here and appears in no list.
    if (!wanted_on && !wanted_off)
        return;
    // Comes before the state is looked at: for the system account a per-user tweak is reported as
    // a skip even if its state reads as on.
    if (as_system && tweak_scope(tweak) == TweakScope::ThisUser) {
        plan.cannot.push_back(PlanSkip{i, PER_USER_SKIP});
        return;
    }
    // Decided by the backup alone, so the tweak is planned for switching off whatever its state
    // is.
    if (wanted_off) {
        plan.switch_off.push_back(i);
        return;
    }
    // The order of these cases matters: a tweak that is already on is listed as such even when the
    // game was not found, as nothing has to be done in its folder.
    if (state == TweakState::NotAvailable)
        plan.cannot.push_back(PlanSkip{i, state_text(tweak, state, engine.backup, engine.first_scan, engine.dual_ccd_x3d)});
    else if (is_on(state))
        plan.already_on.push_back(i);
    else if (!game_found && needs_game_folder(tweak))
        plan.cannot.push_back(PlanSkip{i, GAME_NOT_FOUND_SKIP});
    else
        plan.switch_on.push_back(i);
}

void plan_startup(const std::vector<StartupEntry>& startup, const std::string& name, bool as_system,
                  ProfilePlan& plan) {
    // The search goes on after a match, since several entries can share a name. If "Discord" is
    // enabled under HKLM and disabled under HKCU, the HKLM entry is planned and the other needs
    // nothing.
    bool found = false;
    for (const StartupEntry& entry : startup) {
        if (!ascii_equal_ignoring_case(entry.name, name))  // Windows compares the names without case
            continue;
        // Set before the enabled test, so an item that is already off is not reported as missing.
        found = true;
        if (!entry.enabled)
            continue;
        if (as_system && entry.root == RegRoot::HKCU)
            plan.startup_per_user.push_back(entry);
        else
            plan.startup_off.push_back(entry);
    }
    if (!found)
        plan.startup_missing.push_back(name);
}

}  // namespace

ProfilePlan plan_profile(const TweakEngine& engine, const std::vector<StartupEntry>& startup, const Profile& profile,
                         bool as_system, const std::optional<std::string>& game_folder) {
    ProfilePlan plan;
    // Stops at the shorter of the two, so tweaks without a state yet are left out of the plan.
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++)
        plan_tweak(engine, profile, as_system, game_folder.has_value(), i, plan);
    for (const std::string& name : profile.startup_off)
        plan_startup(startup, name, as_system, plan);
    return plan;
}

// Skipped tweaks, missing names and per-user startup items do not count: a plan holding only those
// still matches, as this run has nothing to change.
bool plan_matches(const ProfilePlan& plan) {
    return plan.switch_on.empty() && plan.switch_off.empty() && plan.startup_off.empty();
}

// Only tweaks_on is filled. With leave_alone empty, a tweak that is off here counts as wanted off
// wherever the profile is applied.
Profile profile_of(const TweakEngine& engine) {
    Profile profile;
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++)
        if (is_on(engine.states[i]))
            profile.tweaks_on.push_back(engine.catalog[i].id);
    return profile;
}
