/*
 * Answers a script by comparing its text with a fixed set of known commands; the one thing parsed
 * out of it is a quoted exclusion path. Configured failures are tested first, so they win over
 * every script and leave the registry untouched. The exclusion commands share one registry key, so
 * a path added by one run shows up in a later listing, while the other answers depend on the
 * config and script alone. Text that matches nothing ends with exit code 1.
 */
#include "powershell/powershell_model.h"

#include "reg/registry.h"

namespace {

// The typographic quotes are three UTF-8 bytes each, so callers advance by the length quote_at
// returns, not by one.
const char* const QUOTES[] = {"'", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A", "\xE2\x80\x9B"};

// The length of the quote character at `pos`, or 0.
size_t quote_at(const std::string& s, size_t pos) {
    // `pos` may equal the size: compare then sees an empty piece and the result is 0. A larger
    // `pos` would throw std::out_of_range.
    for (const char* quote : QUOTES) {
        const std::string q(quote);
        if (s.compare(pos, q.size(), q) == 0)
            return q.size();
    }
    return 0;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

PowershellOutput not_recognized(const std::string& script) {
    // Without a space, find gives npos and substr takes the whole script as the name.
    return {1, "", script.substr(0, script.find(' ')) +
                       " : The term is not recognized as the name of a cmdlet, function, script file, or operable program.\r\n"};
}

// "<cmdlet> -ExclusionPath '<path>'" with nothing after the string.
std::optional<std::string> exclusion_argument(const std::string& script, const std::string& cmdlet) {
    const std::string prefix = cmdlet + " -ExclusionPath ";
    if (!starts_with(script, prefix))
        return std::nullopt;
    size_t pos = prefix.size();
    std::optional<std::string> path = read_single_quoted(script, pos);
    if (!path || pos != script.size())
        return std::nullopt;  // anything after the string would be a second command
    return path;
}

PowershellOutput probe(const std::string& script, const PowershellConfig& config) {
    PowershellOutput result;
    // An unset hvci_running prints no line at all, which keeps a failed query distinct from
    // "hvci=0".
    if (script.find("Win32_DeviceGuard") != std::string::npos && config.hvci_running)
        result.out += std::string("hvci=") + (*config.hvci_running ? "1" : "0") + "\r\n";
    const std::string marker = "Get-Partition -DriveLetter ";
    // Drives are answered in script order, and a letter without a configured medium is left out.
    for (size_t pos = script.find(marker); pos != std::string::npos; pos = script.find(marker, pos + 1)) {
        const char letter = script[pos + marker.size()];
        auto media = config.media.find(letter);
        if (media != config.media.end())
            result.out += std::string("media") + letter + "=" + media->second + "\r\n";
    }
    return result;
}

}  // namespace

std::optional<std::string> read_single_quoted(const std::string& script, size_t& pos) {
    size_t open = quote_at(script, pos);
    if (!open)
        return std::nullopt;
    std::string text;
    size_t i = pos + open;
    while (i < script.size()) {
        // For 'it''s' the quote at index 3 has another behind it, so one quote is added and i
        // becomes 5; the quote at 6 stands alone and pos ends at 7.
        const size_t q = quote_at(script, i);
        if (!q) {
            text += script[i++];
            continue;
        }
        const size_t next = quote_at(script, i + q);
        if (next) {  // a doubled quote stands for the second one
            text += script.substr(i + q, next);
            i += q + next;
            continue;
        }
        pos = i + q;
        return text;
    }
    // `pos` is still where the caller left it, since it moves only on success.
    return std::nullopt;  // never closed
}

PowershellOutput run_powershell_script(const std::string& script, const PowershellConfig& config) {
    if (config.fail_stderr)
        return {0, "", *config.fail_stderr};
    if (config.fail_exit)
        return {*config.fail_exit, "", ""};

    // The path is the value's name and the data is 0, so adding a path twice leaves one entry.
    if (std::optional<std::string> path = exclusion_argument(script, "Add-MpPreference")) {
        (void)write_value(RegRoot::HKLM, DEFENDER_EXCLUSIONS_KEY, *path, RegValue::Dword(0));
        return {};
    }
    if (std::optional<std::string> path = exclusion_argument(script, "Remove-MpPreference")) {
        (void)write_value(RegRoot::HKLM, DEFENDER_EXCLUSIONS_KEY, *path, RegValue::Missing());
        return {};
    }
    if (script == "(Get-MpPreference).ExclusionPath -join \"`n\"") {
        PowershellOutput result;
        // Names are joined by "\n" and closed by one "\r\n"; an empty list gives just "\r\n".
        for (const auto& [name, value] : list_values(RegRoot::HKLM, DEFENDER_EXCLUSIONS_KEY))
            result.out += (result.out.empty() ? "" : "\n") + name;
        result.out += "\r\n";
        return result;
    }
    if (starts_with(script, "Enable-ComputerRestore -Drive \"$env:SystemDrive\\\" -ErrorAction SilentlyContinue; "
                            "Checkpoint-Computer -Description 'Zintra Boost'")) {
        // A skipped restore point still exits with 0, so only the WARN text on standard output
        // tells it from success.
        if (!config.restore_point_warning.empty())
            return {0, "WARN: " + config.restore_point_warning + "\r\n", ""};
        return {};
    }
    if (script == "Delete-DeliveryOptimizationCache -Force")
        return {0, "", config.delivery_cache_error.empty() ? "" : config.delivery_cache_error + "\r\n"};
    if (starts_with(script, "try { $g = Get-CimInstance -Namespace root\\Microsoft\\Windows\\DeviceGuard"))
        return probe(script, config);
    return not_recognized(script);
}
