/*
 * Asks PowerShell for facts about memory integrity and drive types, and reads the answers back as
 * text. The script prints one "hvci=" line and one "media" line per letter, and the parser looks
 * for those same prefixes, so the two must change together. The result is then merged into the
 * disk list by drive letter.
 */
#include "sysfacts/probe.h"

#include "commands/tool_calls.h"
#include "text/unicode.h"

namespace {

bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

void read_media_line(const std::string& line, ProbeFacts& facts) {
    // The caller has already matched the five characters of "media", so "mediaC=SSD" leaves
    // "C=SSD".
    const std::string rest = line.substr(5);
    const size_t equals = rest.find('=');
    const std::string key = rest.substr(0, equals);
    if (key.empty() || static_cast<unsigned char>(key[0]) >= 0x80)
        return;  // drive letters are ASCII
    if (equals == std::string::npos)
        return;
    const size_t second = rest.find('=', equals + 1);
    const std::string media =
        trim_text(rest.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1));
    // Other answers, including an empty one, are dropped, so the disk keeps the media text it had.
    if (media == "SSD" || media == "HDD")
        facts.media.emplace_back(key[0], media);
}

}  // namespace

std::string probe_script(const std::vector<char>& letters) {
    // Each query has its own try block, so one that fails prints nothing and the rest still run.
    // Stop is needed because catch does not see non-terminating errors.
    std::string script =
        "try { $g = Get-CimInstance -Namespace root\\Microsoft\\Windows\\DeviceGuard -ClassName Win32_DeviceGuard "
        "-ErrorAction Stop; 'hvci=' + [int]($g.SecurityServicesRunning -contains 2) } catch {}\n";
    for (char letter : letters) {
        const std::string l(1, letter);
        script += "try { $p = Get-Partition -DriveLetter " + l +
                  " -ErrorAction Stop; $d = Get-PhysicalDisk | Where-Object { $_.DeviceId -eq [string]$p.DiskNumber }; "
                  "'media" + l + "=' + $d.MediaType } catch {}\n";
    }
    return script;
}

ProbeFacts parse_probe_output(const std::string& stdout_bytes) {
    ProbeFacts facts;
    const std::string text = utf8_lossy(stdout_bytes);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = trim_text(line);
        // The shortest prefix, "hvci=", has five characters, so nothing shorter can match.
        if (character_count(line) <= 4)
            continue;
        // "hvci=1" means on and any other ending means off; with no such line the state stays
        // Unknown.
        if (starts_with(line, "hvci="))
            facts.hvci_running = (line.size() == 6 && line[5] == '1') ? TriState::On : TriState::Off;
        else if (starts_with(line, "media"))
            read_media_line(line, facts);
    }
    return facts;
}

ProbeFacts run_probe(const std::vector<char>& letters) {
    const Result<CommandOutput> run = run_command("powershell", powershell_args(probe_script(letters)));
    // A failed run looks the same as one that printed nothing: no media and an Unknown state.
    if (!run.ok())
        return ProbeFacts{};
    return parse_probe_output(run.value().stdout_bytes);
}

void apply_probe_media(std::vector<DiskInfo>& disks, const ProbeFacts& facts) {
    for (DiskInfo& disk : disks)
        for (const auto& [letter, media] : facts.media)
            if (letter == disk.letter) {
                disk.media = media;
                // The first report for a letter wins.
                break;
            }
}
