#pragma once
// The Windows drive and the game's drive: free space and size.
#include <optional>
#include <string>
#include <vector>

#include "sysfacts/pc_facts.h"

struct DiskSpace {
    double free_gb = 0.0;   // free to this user, bytes / 2^30
    double total_gb = 0.0;  // size of the drive, bytes / 2^30
};

// The drive's root ("C:\\") as Windows reports it; nothing when it cannot be queried.
std::optional<DiskSpace> disk_space(char letter);

// "C", then the game folder's drive letter (upper case) when it is another letter from A to Z.
// A network path or a relative one adds nothing.
std::vector<char> drive_candidates(const std::optional<std::string>& game_folder);

// One entry per candidate that can be queried, labelled, without media text.
std::vector<DiskInfo> read_disks(const std::vector<char>& candidates, const std::optional<std::string>& game_folder);
