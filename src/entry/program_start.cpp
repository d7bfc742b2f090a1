/*
 * Applies the start-up rules around an update: a command-line flag buys extra mutex retries, and
 * the leftover executable is deleted in repeated attempts, since Windows refuses to delete an
 * image that is still running.
 */
#include "entry/program_start.h"

#include "platform/files.h"

#include <system_error>
#include <thread>

#include "app_info.h"
#include "platform/process_info.h"

bool has_after_update(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == AFTER_UPDATE_FLAG)
            return true;
    return false;
}

int mutex_retry_budget(bool after_update) {
    return after_update ? 40 : 0;
}

std::filesystem::path leftover_path(const std::filesystem::path& exe) {
    std::filesystem::path leftover = exe;
    // replace_extension puts the dot in front itself, so the text here has none.
    leftover.replace_extension("old.exe");
    return leftover;
}

int remove_leftover(const std::filesystem::path& leftover, int attempts, std::chrono::milliseconds pause) {
    const std::string path = leftover.u8string();
    int made = 0;
    for (int i = 0; i < attempts; i++) {
        if (!path_exists(path))  // a dangling link is still a leftover to delete
            return made;
        made++;
        if (delete_file(path))
            return made;
        std::this_thread::sleep_for(pause);
    }
    return made;
}

void cleanup_old_exe() {
    std::optional<std::filesystem::path> exe = executable_path();
    if (!exe)
        return;
    // A leftover that stays locked keeps the calling thread here for about 5 seconds.
    remove_leftover(leftover_path(*exe), 20, std::chrono::milliseconds(250));
}
