/*
 * Turns a tool run into its standard output as text or one error string. A start failure passes
 * through unchanged; after that each runner has its own test of failure.
 */
#include "commands/tool_calls.h"

#include "platform/command_line.h"

#include "text/unicode.h"

std::vector<std::string> powershell_args(const std::string& script) {
    return {"-NoProfile", "-NonInteractive", "-Command", script};
}

Result<std::string> run_powercfg(const std::vector<std::string>& args) {
    Result<CommandOutput> run = run_command("powercfg", args);
    if (!run.ok())
        return Result<std::string>::failure(run.error());
    const CommandOutput& out = run.value();
    // Standard error counts only here: with exit code 0 its text is dropped. Arguments {"/a", "b"}
    // and the text "bad" give "powercfg /a b: bad".
    if (out.exit_code != 0) {
        std::string joined;
        for (const std::string& arg : args)
            joined += (joined.empty() ? "" : " ") + arg;
        return Result<std::string>::failure("powercfg " + joined + ": " + trim_text(utf8_lossy(out.stderr_bytes)));
    }
    return Result<std::string>::success(utf8_lossy(out.stdout_bytes));
}

Result<std::string> run_defender_ps(const std::string& script) {
    Result<CommandOutput> run = run_command("powershell", powershell_args(script));
    if (!run.ok())
        return Result<std::string>::failure(run.error());
    const CommandOutput& out = run.value();
    const std::string errors = trim_text(utf8_lossy(out.stderr_bytes));
    // Comes before the exit code, since PowerShell can report an error and still exit with 0.
    if (!errors.empty())
        return Result<std::string>::failure(first_line(errors));
    if (out.exit_code != 0)
        return Result<std::string>::failure(DEFENDER_REFUSED);
    return Result<std::string>::success(utf8_lossy(out.stdout_bytes));
}
