#include "game_files/game_files.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Below the game folder, in the order they are looked for: the launcher, then the binaries.
std::vector<std::string> game_exe_paths() {
    std::vector<std::string> paths = {GAME_EXE_NAMES[0]};
    for (const char* name : GAME_EXE_NAMES)
        paths.push_back(std::string(GAME_BINARIES_FOLDER) + "\\" + name);
    return paths;
}

}  // namespace

std::vector<std::string> find_game_exes(const std::string& folder) {
    std::vector<std::string> exes;
    if (folder.empty())
        return exes;
    for (const std::string& relative : game_exe_paths()) {
        const std::string path = join_path(folder, relative);
        if (is_file(path))
            exes.push_back(path);
    }
    return exes;
}
