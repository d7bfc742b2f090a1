#pragma once
// Actions on many tweaks at once.
#include <functional>

#include "tweaks/apply_revert.h"

// Told before each tweak of a bulk action: its place in the run (from 1) and the tweak.
using BulkProgress = std::function<void(size_t step, size_t steps, const Tweak& tweak)>;

// One switch an action made, judged by the one rule every bulk action counts failures by (on: the
// tweak no longer reads Off; off: its old value left the backup). `text` is the switch's own
// outcome: "{title}: on", "{title}: back to your original setting" or "{title}: {error}".
// `along`: a listed tweak that an earlier switch of the run (the power plan) changed, so that it
// had no switch of its own; its text reads "{title}: on with {that switch's title}".
struct TweakChange {
    size_t index = 0;
    bool on = false;
    bool ok = false;
    std::string text;
    std::string values;  // what it changed, in the preview's words (`set_tweak_worded`); told switches only
    bool along = false;  // switched on by another tweak's switch (the power plan's), not by its own
    std::string detail{};  // `text` without the "{title}: " it starts with (`SwitchOutcome::detail`)
};
using ChangeLog = std::vector<TweakChange>;
// Told of each switch an action makes, right after it is made (the history writes its line then).
using SwitchTold = std::function<void(const TweakChange& change)>;

// Recommended tweaks that can be optimized (state Off).
size_t recommended_off_count(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states);
// Whether the backup holds old values for any tweak.
bool anything_to_revert(const std::vector<Tweak>& catalog, const Backup& backup);

inline constexpr const char* ALL_RECOMMENDED_ON = "All recommended tweaks are on. Your old settings are backed up.";
inline constexpr const char* EVERYTHING_REVERTED = "Everything is back to your original settings.";

// The order in which an apply action switches tweaks on, shared by the action and its preview so
// that they cannot part: each listed tweak (catalog indices, in the list's order) that `states`
// still shows Off, and after one whose kind switches the power plan, every tweak that follows the
// plan, was Active just before and is Off in the new plan. `switch_on` switches one and brings
// `states` up to date; it gives true when the switch failed. `along` is told of each listed tweak
// that the power plan's switch `by` of this run changed before its turn came, so that every listed
// tweak is either switched or told. Gives the number of failures.
using SwitchOn = std::function<bool(size_t index)>;
using SwitchedAlong = std::function<void(size_t index, size_t by)>;
int walk_apply_order(const std::vector<Tweak>& catalog, const std::vector<TweakState>& states,
                     const std::vector<size_t>& indices, const SwitchOn& switch_on, const BulkProgress& progress = {},
                     const SwitchedAlong& along = {});

// The tweaks "Apply all recommended" switches on: the recommended ones that are Off, in catalog order.
std::vector<size_t> recommended_off(const TweakEngine& engine);

// Switches on the listed tweaks (catalog indices, in the list's order), skipping those that an
// earlier switch of the same run changed. When the power plan comes on, every power-setting tweak
// that was Active just before is applied again in the new plan, which brings its own values: a
// bulk action never leaves a setting worse than it found it. Those applies are recorded and backed
// up like any other, so reverting everything still gives back the starting PC. The summary is
// `done_text`, or apply_failures_text of the switches that failed.
// Each switch is told to `told` when one is given, as in the other bulk actions.
Outcome apply_listed(TweakEngine& engine, const std::vector<size_t>& indices, const char* done_text,
                     const std::optional<std::string>& game_folder, const BulkProgress& progress = {},
                     const SwitchTold& told = {});

// A settings file's changes: puts back `off` (tweaks this program switched on that the file wants
// off), then switches on `on` as apply_listed does. Ends with `done_text` when every switch worked.
Outcome apply_settings(TweakEngine& engine, const std::vector<size_t>& on, const std::vector<size_t>& off,
                       const char* done_text, const std::optional<std::string>& game_folder,
                       const BulkProgress& progress = {}, const SwitchTold& told = {});

// Switches on every recommended tweak that was Off when the action started; the summary counts the
// ones still Off afterwards.
Outcome apply_recommended(TweakEngine& engine, const std::optional<std::string>& game_folder,
                          const BulkProgress& progress = {}, const SwitchTold& told = {});

// The tweaks this program switched on (their old values are backed up) that are Off now: Windows,
// usually an update, or a driver put them back. A power setting counts only when the plan it was
// recorded in is the active one; in another plan its value was never ours.
std::vector<size_t> switched_back(const TweakEngine& engine);

inline constexpr const char* SWITCHED_ON_AGAIN = "Your settings are on again. Your old settings stay backed up.";

// Switches on again the tweaks of `switched_back`, keeping the old values backed up at their first
// apply (they are the user's own).
Outcome switch_on_again(TweakEngine& engine, const std::optional<std::string>& game_folder,
                        const BulkProgress& progress = {}, const SwitchTold& told = {});

// Switches off every tweak whose old values the backup holds. Ends with EVERYTHING_REVERTED only
// when every one was put back; otherwise fails with revert_failures_text of those whose old values
// are still in the backup.
// "2 settings could not be put back: Game Mode, CPU core parking off. Their old values stay backed
// up; try Revert everything again."
std::string revert_failures_text(const std::vector<std::string>& titles);

// A switch on that failed: the tweak's title and why.
struct SwitchFailure {
    std::string title;
    std::string reason;
};
// Names each failed switch on and why, those of one reason together, by the rule of
// revert_failures_text: "2 tweaks could not be switched on: THE FINALS on the high-performance GPU,
// THE FINALS + anti-cheat excluded from Defender scans (THE FINALS was not found. Enter its folder
// in THE FINALS tab)."
std::string apply_failures_text(const std::vector<SwitchFailure>& failures);
Outcome revert_all(TweakEngine& engine, const std::optional<std::string>& game_folder,
                   const BulkProgress& progress = {}, const SwitchTold& told = {});
