#pragma once
// Who the program is: name, version and the texts built from them.

#define ZB_APP_VERSION "0.10.0"

inline constexpr const char* APP_VERSION = ZB_APP_VERSION;
inline constexpr const char* APP_NAME = "Zintra Boost";
inline constexpr const char* WINDOW_TITLE = "Zintra Boost v" ZB_APP_VERSION;
inline constexpr const char* INSTANCE_MUTEX_NAME = "Local\\ZintraBoostSingleInstance";
// Held beside it while the program may change settings: one per PC, across logons and the system account.
inline constexpr const char* MACHINE_MUTEX_NAME = "Global\\ZintraBoostChanges";
// A window started while a command-line run holds the rules says so and ends.
inline constexpr const char* COMMAND_LINE_RUN_BUSY =
    "A Zintra Boost command-line run is changing settings right now. Open Zintra Boost again when it has finished.";
inline constexpr const char* AFTER_UPDATE_FLAG = "--after-update";

// Shown once after the updater restarted the program into this version.
inline constexpr const char* RELEASE_NOTE =
    "new CPU boosts (boost mode Aggressive, energy preference Performance, core parking off, "
    "power mode Best performance), CPU and battery checks, AMD X3D detection.";
