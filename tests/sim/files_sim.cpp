// The simulated disks: files and folders in memory under Windows paths. Paths compare without
// regard to ASCII letter case and to "\" versus "/", as on Windows.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/files.h"
#include "platform/paths.h"
#include "sim/sim_pc.h"
#include "text/ascii.h"

namespace {

struct SimDisks {
    std::map<std::string, std::string> files;  // normalised path -> bytes
    std::set<std::string> folders;              // normalised paths
    std::set<std::string> read_only;            // writes and moves onto these fail
    int durable_writes = 0;
};

std::mutex disks_mutex;
SimDisks disks;

std::string normalise(std::string path) {
    for (char& c : path) {
        if (c == '/')
            c = '\\';
        c = ascii_lower(c);
    }
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

bool parent_exists(const std::string& path) {
    const std::string parent = parent_path(path);
    return parent.empty() || disks.folders.count(normalise(parent)) != 0 || parent.size() <= 3;
}

}  // namespace

namespace sim {

void reset_disks() {
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks = SimDisks{};
}

void add_file(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    for (std::string p = parent_path(path); !p.empty(); p = parent_path(p)) {
        disks.folders.insert(normalise(p));
        if (p.size() <= 3)
            break;
    }
    disks.files[normalise(path)] = bytes;
}

void add_folder(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    for (std::string p = path; !p.empty(); p = parent_path(p)) {
        disks.folders.insert(normalise(p));
        if (p.size() <= 3)
            break;
    }
}

std::optional<std::string> file_content(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    auto found = disks.files.find(normalise(path));
    if (found == disks.files.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> files_in(const std::string& folder) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    std::vector<std::string> names;
    const std::string prefix = normalise(folder) + "\\";
    for (const auto& [path, bytes] : disks.files)
        if (path.compare(0, prefix.size(), prefix) == 0 && path.find('\\', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    return names;
}

void make_read_only(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks.read_only.insert(normalise(path));
}

int durable_writes() {
    std::lock_guard<std::mutex> lock(disks_mutex);
    return disks.durable_writes;
}

}  // namespace sim

bool is_file(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    return disks.files.count(normalise(path)) != 0;
}

bool is_directory(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    return disks.folders.count(normalise(path)) != 0;
}

std::optional<std::string> read_file(const std::string& path) {
    return sim::file_content(path);
}

bool write_file(const std::string& path, const std::string& bytes, bool durable) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    const std::string key = normalise(path);
    if (!parent_exists(path) || disks.read_only.count(key) || disks.folders.count(key))
        return false;
    disks.files[key] = bytes;
    if (durable)
        disks.durable_writes++;
    return true;
}

bool move_file_replacing(const std::string& from, const std::string& to, bool) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    auto source = disks.files.find(normalise(from));
    if (source == disks.files.end() || disks.read_only.count(normalise(to)) || !parent_exists(to))
        return false;
    std::string bytes = source->second;
    disks.files.erase(source);
    disks.files[normalise(to)] = bytes;
    return true;
}

bool create_directories(const std::string& path) {
    sim::add_folder(path);
    return true;
}

bool path_exists(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    const std::string key = normalise(path);
    return disks.files.count(key) != 0 || disks.folders.count(key) != 0;
}

bool delete_file(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    const std::string key = normalise(path);
    if (disks.read_only.count(key) != 0)
        return false;
    return disks.files.erase(key) != 0;
}

namespace {

// What Windows says when a file change is refused.
const char* const ACCESS_DENIED = "Access is denied (os error 5)";

}  // namespace

// Saving and renaming count as changes to Windows, so that a test can make a chosen one fail.
Status save_file(const std::string& path, const std::string& bytes) {
    if (sim::change_fails() || !write_file(path, bytes, true))
        return Status::failure(ACCESS_DENIED);
    return Status::success();
}

Status rename_file(const std::string& from, const std::string& to) {
    if (sim::change_fails())
        return Status::failure(ACCESS_DENIED);
    if (!is_file(from))
        return Status::failure("The system cannot find the file specified (os error 2)");
    if (!move_file_replacing(from, to, true))
        return Status::failure(ACCESS_DENIED);
    return Status::success();
}
