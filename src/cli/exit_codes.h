#pragma once
// The command line's exit codes, as deployment tools read them (documented in the README).
enum ExitCode : int {
    EXIT_DONE = 0,               // done, or the PC matches the file
    EXIT_CHANGE_FAILED = 1,      // one or more changes failed; the report names them
    EXIT_BAD_INPUT = 2,          // a bad argument or file; nothing was changed
    EXIT_ALREADY_RUNNING = 1618, // Zintra Boost is already running; nothing was changed (Windows'
                                 // ERROR_INSTALL_ALREADY_RUNNING, which deployment tools retry)
    EXIT_DIFFERS = 10,           // --check: the PC does not match the file
    EXIT_NOT_ELEVATED = 740,     // not run as administrator (Windows' ERROR_ELEVATION_REQUIRED); nothing changed
    EXIT_RESTART_NEEDED = 3010,  // done, and a restart is needed (Windows' ERROR_SUCCESS_REBOOT_REQUIRED)
};
