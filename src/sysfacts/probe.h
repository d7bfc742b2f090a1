#pragma once
// The PowerShell probe: the drive types of the scanned drives and whether Memory Integrity runs.
// Starting PowerShell and asking WMI and the storage cmdlets take seconds, so it runs as a job.
#include <string>
#include <vector>

#include "sysfacts/pc_facts.h"

// One line asking Device Guard, then one line per drive letter.
std::string probe_script(const std::vector<char>& letters);

// Reads PowerShell's standard output: "hvci=0|1" and "media<letter>=<MediaType>" lines.
ProbeFacts parse_probe_output(const std::string& stdout_bytes);

// Runs the script through PowerShell and parses its answer; no media and HVCI Unknown when
// PowerShell cannot be started. Blocks for seconds: never on the window's thread.
ProbeFacts run_probe(const std::vector<char>& letters);

// Gives each disk the media text of the first pair with its letter; disks without one keep theirs.
void apply_probe_media(std::vector<DiskInfo>& disks, const ProbeFacts& facts);
