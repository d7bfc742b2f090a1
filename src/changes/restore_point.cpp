#include "changes/restore_point.h"

#include "commands/commands.h"
#include "commands/tool_calls.h"
#include "text/unicode.h"

Outcome create_restore_point() {
    Result<CommandOutput> run = run_command("powershell", powershell_args(RESTORE_POINT_SCRIPT));
    if (!run.ok())
        return {false, run.error()};
    const std::string out = trim_text(utf8_lossy(run.value().stdout_bytes));
    const std::string err = trim_text(utf8_lossy(run.value().stderr_bytes));
    if (run.value().exit_code != 0 && err.empty())
        return {false, "Windows could not create a restore point"};
    if (!err.empty())
        return {false, first_line(err)};
    if (out.size() >= 4 && out.compare(0, 4, "WARN") == 0)
        return {true, "Windows skipped it: a restore point was already made in the last 24 hours, so that one still "
                      "protects you."};
    return {true, "Restore point created."};
}
