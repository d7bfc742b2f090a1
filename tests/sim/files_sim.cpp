// The simulated disks: files and folders in memory under Windows paths. Paths compare without
// regard to ASCII letter case and to "\" versus "/", as on Windows.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/files.h"
#include "platform/paths.h"
#include "sim/sim_pc.h"
#include "sim/state_codec.h"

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
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

bool parent_exists(const std::string& path) {
    const std::string parent = parent_path(path);
    return parent.empty() || disks.folders.count(normalise(parent)) != 0 || parent.size() <= 3;
}

// How a watched write reaches the disk: created or truncated first, then its bytes in this many
// parts, each of which a kill may come after.
constexpr size_t WRITE_PARTS = 3;

std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void put_set(sim::StateWriter& out, const std::set<std::string>& items) {
    out.number(items.size());
    for (const std::string& item : items)
        out.bytes(item);
}

void get_set(sim::StateReader& in, std::set<std::string>& items) {
    const std::uint64_t count = in.number().value_or(0);
    for (std::uint64_t i = 0; i < count; i++)
        if (std::optional<std::string> item = in.bytes())
            items.insert(*item);
}

}  // namespace

namespace sim {

std::string disks_state() {
    std::lock_guard<std::mutex> lock(disks_mutex);
    StateWriter out;
    out.number(disks.files.size());
    for (const auto& [path, bytes] : disks.files) {
        out.bytes(path);
        out.bytes(bytes);
    }
    put_set(out, disks.folders);
    put_set(out, disks.read_only);
    return out.text();
}

bool restore_disks_state(const std::string& text) {
    StateReader in(text);
    SimDisks restored;
    const std::uint64_t count = in.number().value_or(0);
    for (std::uint64_t i = 0; i < count; i++) {
        const std::optional<std::string> path = in.bytes();
        const std::optional<std::string> bytes = in.bytes();
        if (!bytes)
            return false;
        restored.files[*path] = *bytes;
    }
    get_set(in, restored.folders);
    get_set(in, restored.read_only);
    if (!in.at_end())
        return false;
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks = std::move(restored);
    return true;
}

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
    const std::string key = normalise(path);
    {
        std::lock_guard<std::mutex> lock(disks_mutex);
        if (!parent_exists(path) || disks.read_only.count(key) || disks.folders.count(key))
            return false;
        disks.files[key] = sim::changes_observed() ? std::string() : bytes;
        if (durable)
            disks.durable_writes++;
        if (!sim::changes_observed())
            return true;
    }
    // Watched: the file is there, empty, before its bytes arrive part by part.
    sim::note_change("create or truncate " + file_name(path));
    const size_t part = (bytes.size() + WRITE_PARTS - 1) / WRITE_PARTS;
    for (size_t at = 0, number = 1; at < bytes.size(); at += part, number++) {
        {
            std::lock_guard<std::mutex> lock(disks_mutex);
            disks.files[key].append(bytes, at, part);
        }
        sim::note_change("write " + file_name(path) + " part " + std::to_string(number));
    }
    return true;
}

bool move_file_replacing(const std::string& from, const std::string& to, bool) {
    {
        std::lock_guard<std::mutex> lock(disks_mutex);
        auto source = disks.files.find(normalise(from));
        if (source == disks.files.end() || disks.read_only.count(normalise(to)) || !parent_exists(to))
            return false;
        std::string bytes = source->second;
        disks.files.erase(source);
        disks.files[normalise(to)] = bytes;
    }
    sim::note_change("rename " + file_name(from) + " to " + file_name(to));
    return true;
}

bool create_directories(const std::string& path) {
    if (is_directory(path))
        return true;
    sim::add_folder(path);
    sim::note_change("create folder " + file_name(path));
    return true;
}

bool path_exists(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    const std::string key = normalise(path);
    return disks.files.count(key) != 0 || disks.folders.count(key) != 0;
}

bool delete_file(const std::string& path) {
    const std::string key = normalise(path);
    {
        std::lock_guard<std::mutex> lock(disks_mutex);
        if (disks.read_only.count(key) != 0 || disks.files.erase(key) == 0)
            return false;
    }
    sim::note_change("delete " + file_name(path));
    return true;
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
