#pragma once
// Windows' console tools, run hidden with their whole output captured, and the shell's "open".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

struct CommandOutput {
    std::uint32_t exit_code = 0;
    std::string stdout_bytes;
    std::string stderr_bytes;
};

// Starts a Windows tool by name ("powercfg", "powershell", "dism") from the Windows system folder,
// with no console window and empty input, and waits for it to end. The error is
// "program not found: {full path tried}" for a tool that is not there, or Windows' message for the
// start failure.
Result<CommandOutput> run_command(const std::string& program, const std::vector<std::string>& args);

// Starts the program at `program_path` the same way (the seam the tests use for their own programs).
Result<CommandOutput> run_program(const std::string& program_path, const std::vector<std::string>& args);

// Receives a tool's standard output piece by piece while the tool runs.
using OutputChunkHandler = std::function<void(std::string_view chunk)>;

// Starts a tool by name like run_command, but hands its standard output to `on_chunk` in pieces of
// at most `chunk_size` bytes as they arrive (on the calling thread) and discards its standard
// error. Returns the tool's exit code once it has ended; the error is the start failure, or
// Windows' message when waiting for the tool or reading its exit code fails.
Result<std::uint32_t> run_command_streaming(const std::string& program, const std::vector<std::string>& args,
                                            std::size_t chunk_size, const OutputChunkHandler& on_chunk);

// The same for the program at `program_path`.
Result<std::uint32_t> run_program_streaming(const std::string& program_path, const std::vector<std::string>& args,
                                            std::size_t chunk_size, const OutputChunkHandler& on_chunk);

// The error of a tool that is not there, naming what was tried.
std::string program_not_found(const std::string& tried);

// powercfg's standard output as text; a non-zero exit code fails with
// "powercfg {args}: {trimmed standard error}".
Result<std::string> run_powercfg(const std::vector<std::string>& args);

// One PowerShell script for the Defender cmdlets: any text on standard error fails with its first
// line; a non-zero exit code without one fails with the Defender sentence.
Result<std::string> run_defender_ps(const std::string& script);

// The four arguments every PowerShell call of the program uses.
std::vector<std::string> powershell_args(const std::string& script);

inline constexpr const char* DEFENDER_REFUSED = "Windows Defender didn't accept it (is another antivirus active?)";

// Asks the shell to open a settings page or path; failures show nothing.
void shell_open(const std::string& target);

// The path of a known tool below the Windows system folder, or "" for an unknown name.
std::string system_tool_path(const std::string& program);

// One argument quoted so that CommandLineToArgvW gives it back unchanged.
std::string quote_argument(const std::string& arg);

// The command line for CreateProcess: the quoted program path, then each quoted argument.
std::string build_command_line(const std::string& program_path, const std::vector<std::string>& args);
