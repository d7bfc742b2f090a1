// The cleaner's file-system calls for the native tests: real folders on this machine, opened with
// the same rules as on Windows. Entries are opened relative to their folder and without following
// symbolic links, which stand in for Windows' links and junctions; a file can be marked in use,
// which Linux has no notion of, so that deleting it fails as it would on Windows.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <utility>

#include "clean/folder_access.h"
#include "sim/sim_pc.h"

struct OpenItem {
    int fd = -1;
    int parent_fd = -1;  // a duplicate of the folder it was opened from (-1 for a top folder)
    std::string name;
    ~OpenItem() {
        if (fd >= 0)
            ::close(fd);
        if (parent_fd >= 0)
            ::close(parent_fd);
    }
};

void OpenItemCloser::operator()(OpenItem* item) const {
    delete item;
}

namespace {

struct WalkHooks {
    std::set<std::pair<dev_t, ino_t>> in_use;
    std::function<void(const std::string&)> before_open;
    std::optional<std::string> temp_folder;
};

std::mutex hooks_mutex;
WalkHooks hooks;

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t EPOCH_GAP_SECONDS = 11644473600;

std::int64_t ticks(const struct timespec& t) {
    return (static_cast<std::int64_t>(t.tv_sec) + EPOCH_GAP_SECONDS) * TICKS_PER_SECOND + t.tv_nsec / 100;
}

EntryInfo info_from(const struct stat& st) {
    EntryInfo entry;
    entry.directory = S_ISDIR(st.st_mode);
    entry.reparse_point = S_ISLNK(st.st_mode);
    entry.size = entry.directory || entry.reparse_point ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.modified = ticks(st.st_mtim);
    return entry;
}

}  // namespace

namespace sim {

void set_file_in_use(const std::string& path, bool in_use) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    std::lock_guard<std::mutex> lock(hooks_mutex);
    if (in_use)
        hooks.in_use.insert({st.st_dev, st.st_ino});
    else
        hooks.in_use.erase({st.st_dev, st.st_ino});
}

void before_walk_open(std::function<void(const std::string& name)> hook) {
    std::lock_guard<std::mutex> lock(hooks_mutex);
    hooks.before_open = std::move(hook);
}

void set_user_temp_folder(std::optional<std::string> path) {
    std::lock_guard<std::mutex> lock(hooks_mutex);
    hooks.temp_folder = std::move(path);
}

void reset_folder_access() {
    std::lock_guard<std::mutex> lock(hooks_mutex);
    hooks = WalkHooks{};
}

std::int64_t unix_seconds_to_ticks(std::int64_t seconds) {
    return (seconds + EPOCH_GAP_SECONDS) * TICKS_PER_SECOND;
}

}  // namespace sim

OpenItemPtr open_top_folder(const std::string& windows_path) {
    std::string path = windows_path;  // the program joins folders with "\\"
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || path[0] != '/')  // relative paths are never walked
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    OpenItemPtr item(new OpenItem);
    item->fd = fd;
    return item;
}

OpenItemPtr open_child(const OpenItem& folder, const std::string& name, OpenFor use) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(hooks_mutex);
        hook = hooks.before_open;
    }
    if (hook)
        hook(name);  // a test may swap the entry now, between listing and opening
    // O_PATH | O_NOFOLLOW opens a symbolic link as itself, like FILE_OPEN_REPARSE_POINT.
    const int fd = use == OpenFor::Listing
                       ? ::openat(folder.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                       : ::openat(folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    OpenItemPtr item(new OpenItem);
    item->fd = fd;
    item->parent_fd = ::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    item->name = name;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return nullptr;
    const bool wants_folder = use != OpenFor::DeletingFile;
    if (!S_ISLNK(st.st_mode) && S_ISDIR(st.st_mode) != wants_folder)
        return nullptr;
    return item;
}

std::optional<EntryInfo> item_info(const OpenItem& item) {
    struct stat st {};
    if (::fstat(item.fd, &st) != 0)
        return std::nullopt;
    return info_from(st);
}

bool list_folder(OpenItem& folder, const std::function<void(const EntryInfo&)>& on_entry) {
    const int fd = ::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    ::rewinddir(dir);
    EntryInfo entry;
    while (const dirent* raw = ::readdir(dir)) {
        const std::string name = raw->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (::fstatat(folder.fd, raw->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entry = info_from(st);
        entry.name = name;
        on_entry(entry);
    }
    ::closedir(dir);
    return true;
}

bool delete_item(OpenItem& item) {
    struct stat opened {}, now {};
    if (item.parent_fd < 0 || ::fstat(item.fd, &opened) != 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(hooks_mutex);
        if (hooks.in_use.count({opened.st_dev, opened.st_ino}))
            return false;
    }
    // Linux cannot delete through a handle: the name must still lead to the very item opened.
    if (::fstatat(item.parent_fd, item.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != opened.st_dev ||
        now.st_ino != opened.st_ino)
        return false;
    return ::unlinkat(item.parent_fd, item.name.c_str(), S_ISDIR(opened.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

std::int64_t system_time_now() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ticks(now);
}

std::optional<std::string> user_temp_folder() {
    std::lock_guard<std::mutex> lock(hooks_mutex);
    return hooks.temp_folder;
}
