/*
 * Gives apply and preview one wording for a failure, as with NO_ACTIVE_PLAN, which both return
 * when no active plan can be read.
 */
#pragma once
// The errors the kinds' sequences stop with.

inline constexpr const char* GAME_NOT_FOUND = "THE FINALS was not found. Enter its folder in THE FINALS tab.";
inline constexpr const char* NO_ACTIVE_PLAN = "could not read the active power plan";
inline constexpr const char* NO_SUCH_SETTING = "this power setting doesn't exist on this PC";
inline constexpr const char* NO_ACCESS_FLAGS = "could not read the keyboard accessibility settings";
