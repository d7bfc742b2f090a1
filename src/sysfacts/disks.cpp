/*
 * Works out which drives matter, C and the game's, and reports their space in units of 2^30 bytes.
 * The candidate letters are chosen first and then queried one by one, so the result can be shorter
 * than the candidate list.
 */
#include "sysfacts/disks.h"

#include "sysfacts/machine.h"

namespace {

constexpr double GIB = 1024.0 * 1024.0 * 1024.0;

char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::optional<DiskSpace> disk_space(char letter) {
    const std::optional<DiskBytes> bytes = disk_bytes(std::string(1, letter) + ":\\");
    if (!bytes)
        return std::nullopt;
    return DiskSpace{static_cast<double>(bytes->free_to_caller) / GIB, static_cast<double>(bytes->total) / GIB};
}

std::vector<char> drive_candidates(const std::optional<std::string>& game_folder) {
    std::vector<char> letters{'C'};
    if (game_folder && !game_folder->empty()) {
        const char first = ascii_upper((*game_folder)[0]);
        // "d:\games" adds D, while a network path starts with a backslash and fails the range
        // test.
        if (first >= 'A' && first <= 'Z' && first != 'C')
            letters.push_back(first);
    }
    return letters;
}

std::vector<DiskInfo> read_disks(const std::vector<char>& candidates, const std::optional<std::string>& game_folder) {
    std::vector<DiskInfo> disks;
    for (char letter : candidates) {
        const std::optional<DiskSpace> space = disk_space(letter);
        if (!space)
            continue;  // a drive that cannot be queried is left out
        disks.push_back(DiskInfo{"", letter == 'C' ? WINDOWS_DRIVE : GAME_DRIVE, space->free_gb, space->total_gb, letter});
    }
    // When the game is on C, drive_candidates gives C alone, so the first entry is that drive.
    if (game_folder && !disks.empty() && !game_folder->empty() && ascii_upper((*game_folder)[0]) == 'C')
        disks.front().label = WINDOWS_AND_GAME_DRIVE;
    return disks;
}
