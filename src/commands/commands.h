#pragma once
// Seam: Windows' console tools, run hidden with their output captured, and the shell's "open"
// (Windows, or the simulated PC in the native tests). The rules around them: tool_calls.h.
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

// Asks the shell to open a settings page or path; failures show nothing.
void shell_open(const std::string& target);

// The CreateProcess flags every console tool starts with. Wine gives a console tool no window
// either way, so the rule is checked on this value.
unsigned long console_tool_start_flags();
