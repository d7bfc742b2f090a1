#pragma once
// Who the program is: name, version and the texts built from them.

#define ZB_APP_VERSION "0.10.0"

inline constexpr const char* APP_VERSION = ZB_APP_VERSION;
inline constexpr const char* APP_NAME = "Zintra Boost";
inline constexpr const char* WINDOW_TITLE = "Zintra Boost v" ZB_APP_VERSION;
inline constexpr const char* INSTANCE_MUTEX_NAME = "Local\\ZintraBoostSingleInstance";
inline constexpr const char* AFTER_UPDATE_FLAG = "--after-update";

// Shown once after the updater restarted the program into this version.
inline constexpr const char* RELEASE_NOTE =
    "new CPU boosts (boost mode Aggressive, energy preference Performance, core parking off, "
    "power mode Best performance), CPU and battery checks, AMD X3D detection.";
