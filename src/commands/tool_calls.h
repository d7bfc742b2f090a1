#pragma once
// The rules around the console tools, the same on every platform: where a tool lives, how its
// command line is quoted, and what powercfg and the Defender cmdlets' answers mean.
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/result.h"

// powercfg's standard output as text; a non-zero exit code fails with
// "powercfg {args}: {trimmed standard error}".
Result<std::string> run_powercfg(const std::vector<std::string>& args);

// One PowerShell script for the Defender cmdlets: any text on standard error fails with its first
// line; a non-zero exit code without one fails with the Defender sentence.
Result<std::string> run_defender_ps(const std::string& script);

// The four arguments every PowerShell call of the program uses.
std::vector<std::string> powershell_args(const std::string& script);

inline constexpr const char* DEFENDER_REFUSED = "Windows Defender didn't accept it (is another antivirus active?)";
