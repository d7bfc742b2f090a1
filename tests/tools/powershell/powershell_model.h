#pragma once
// A model of PowerShell for the tests: answers the scripts the program sends (Defender exclusions,
// kept where Windows keeps them in the registry; the restore point; the Delivery Optimization cache;
// the drive and Memory Integrity probe) and can be told to fail in both ways PowerShell fails:
// text on standard error with exit code 0, or an exit code without any text. The Windows stand-in
// (powershell.exe in the test prefix) and the simulated PC both run it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct PowershellOutput {
    std::uint32_t exit_code = 0;
    std::string out;
    std::string err;
};

struct PowershellConfig {
    std::optional<std::string> fail_stderr;      // print this on stderr, exit 0, do nothing
    std::optional<std::uint32_t> fail_exit;      // exit with this code, print nothing, do nothing
    std::string restore_point_warning;           // non-empty: the restore point is skipped with it
    std::string delivery_cache_error;            // non-empty: printed on stderr by the cache cleanup
    std::optional<bool> hvci_running;            // nothing: the Device Guard query fails
    std::map<char, std::string> media;           // drive letter -> MediaType ("SSD", "HDD", ...)
};

inline constexpr const char* DEFENDER_EXCLUSIONS_KEY = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";

// Reads one single-quoted PowerShell string starting at `pos` (at its opening quote). PowerShell
// treats ' and the typographic quotes U+2018, U+2019, U+201A, U+201B alike: any of them ends the
// string, and two in a row stand for one. Returns the text and moves `pos` past the closing quote.
std::optional<std::string> read_single_quoted(const std::string& script, size_t& pos);

PowershellOutput run_powershell_script(const std::string& script, const PowershellConfig& config);
