#pragma once
// Windows' own restore point, made as a command of the change queue before the changes asked for
// while it is made.
#include "core/result.h"

// The restore point job's work: asks Windows for a restore point named "Zintra Boost" and judges
// the answer. Runs on its own thread; touches nothing shared.
Outcome create_restore_point();

inline constexpr const char* RESTORE_POINT_SCRIPT =
    "Enable-ComputerRestore -Drive \"$env:SystemDrive\\\" -ErrorAction SilentlyContinue; Checkpoint-Computer "
    "-Description 'Zintra Boost' -RestorePointType MODIFY_SETTINGS -WarningVariable w 3>$null; if ($w) { 'WARN: ' + $w }";
