// The simulated disks: files and folders in memory under Windows paths. Paths compare without
// regard to ASCII letter case and to "\" versus "/", as on Windows.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sim/sim_pc.h"
#include "sim/state_codec.h"
#include "text/ascii.h"

namespace {

// Keeps files and folders in maps and sets keyed by normalised path, and applies refusals, limited
// space and change notes to what the program does with them. Writes go through write_bytes and
// moves through move_replacing, which return 0 or a Windows error code that the public functions
// turn into a bool or a Status. Test setup such as add_file edits the maps directly, past those
// checks. disks_state and restore_disks_state carry the contents over as text. The state is
// guarded by disks_mutex, which is released before a change is noted.
struct SimDisks {
    std::map<std::string, std::string> files;  // normalised path -> bytes
    std::set<std::string> folders;              // normalised paths
    std::set<std::string> read_only;            // files: writes and moves onto them fail; folders: no file in them changes
    std::set<std::string> locked;               // held open by another program: no write, no move from or onto
    // Writes, replacing moves and deletes keep this up to date; add_file does not draw on it.
    std::optional<std::uint64_t> free_bytes;    // none: room for anything
    std::uint32_t full_code = FILE_ERROR_DISK_FULL;  // what a write that does not fit gives
    int durable_writes = 0;
};

// Not recursive: helpers such as parent_exists, size_of and refusal_to_change expect the caller to
// hold it. Changes are noted outside it, so that code run by a note can still read the disks.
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

// A drive root, at most 3 characters long, counts as present without being in the folder set, and
// so does an empty parent.
bool parent_exists(const std::string& path) {
    const std::string parent = parent_path(path);
    return parent.empty() || disks.folders.count(normalise(parent)) != 0 || parent.size() <= 3;
}

// How a watched write reaches the disk: created or truncated first, then its bytes in this many
// parts, each of which a kill may come after.
constexpr size_t WRITE_PARTS = 3;

// Used for the change texts, so it keeps the caller's letter case and accepts either separator.
std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The count goes first, because get_set needs it to know where this set ends and the next begins.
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

// Why a file at `key` (normalised) cannot be created or replaced now; 0 when it can.
std::uint32_t refusal_to_change(const std::string& path, const std::string& key) {
    // The first reason that applies wins: a missing folder hides a lock, and a lock hides a
    // read-only mark. A folder already at that path also refuses the file.
    if (!parent_exists(path))
        return FILE_ERROR_PATH_NOT_FOUND;
    if (disks.locked.count(key))
        return FILE_ERROR_SHARING_VIOLATION;
    if (disks.read_only.count(key) || disks.read_only.count(normalise(parent_path(path))) || disks.folders.count(key))
        return FILE_ERROR_ACCESS_DENIED;
    return 0;
}

// A missing file counts as 0 bytes, so new and replaced files share the same space arithmetic.
std::uint64_t size_of(const std::string& key) {
    auto found = disks.files.find(key);
    return found == disks.files.end() ? 0 : found->second.size();
}

// A write creates or truncates the file first; when the disk fills up, the file keeps what fitted.
// While changes are watched, the file is there, empty, before its bytes arrive part by part.
std::uint32_t write_bytes(const std::string& path, const std::string& bytes, bool durable) {
    const std::string key = normalise(path);
    std::string fitted = bytes;
    std::uint32_t result = 0;
    {
        std::lock_guard<std::mutex> lock(disks_mutex);
        // Checked before anything is touched: a refused write leaves the old file whole and notes
        // no change.
        if (std::uint32_t refused = refusal_to_change(path, key))
            return refused;
        if (disks.free_bytes) {
            // Truncating frees the old bytes, so they count as room. With 10 free and an old file
            // of 5, room is 15: writing 12 leaves 3 free, while writing 20 stores the first 15,
            // leaves 0 and returns full_code.
            const std::uint64_t room = *disks.free_bytes + size_of(key);
            if (bytes.size() > room) {
                fitted = bytes.substr(0, static_cast<size_t>(room));
                disks.free_bytes = 0;
                result = disks.full_code;
            } else {
                disks.free_bytes = room - bytes.size();
            }
        }
        // Counts durable writes whose bytes all fit, not refused or cut ones.
        if (durable && result == 0)
            disks.durable_writes++;
        disks.files[key] = sim::changes_observed() ? std::string() : fitted;
        if (!sim::changes_observed())
            return result;
    }
    // The lock is released here and between parts, so each note sees the disk exactly as a kill at
    // that moment would leave it.
    sim::note_change("create or truncate " + file_name(path));
    // Rounded up so that at most WRITE_PARTS parts result: 10 bytes go as 4, 4 and 2, and 4 bytes
    // as 2 and 2. Empty content makes the part 0, but the loop then does not run.
    const size_t part = (fitted.size() + WRITE_PARTS - 1) / WRITE_PARTS;
    for (size_t at = 0, number = 1; at < fitted.size(); at += part, number++) {
        {
            std::lock_guard<std::mutex> lock(disks_mutex);
            // Looked up again by key, since the map may have changed while the lock was free.
            // append stops at the end of the content, so the last part may be shorter.
            disks.files[key].append(fitted, at, part);
        }
        sim::note_change("write " + file_name(path) + " part " + std::to_string(number));
    }
    return result;
}

// All checks come before the first edit, so a refused move leaves both files as they were.
std::uint32_t move_replacing(const std::string& from, const std::string& to) {
    {
        std::lock_guard<std::mutex> lock(disks_mutex);
        const std::string from_key = normalise(from);
        const std::string to_key = normalise(to);
        auto source = disks.files.find(from_key);
        if (source == disks.files.end())
            return 2;  // ERROR_FILE_NOT_FOUND
        if (disks.locked.count(from_key))
            return FILE_ERROR_SHARING_VIOLATION;
        if (disks.read_only.count(normalise(parent_path(from))))
            return FILE_ERROR_ACCESS_DENIED;
        if (std::uint32_t refused = refusal_to_change(to, to_key))
            return refused;
        // When both paths have the same key, as in a rename that changes only letter case, no
        // other file is replaced and no room comes free.
        if (disks.free_bytes && from_key != to_key)
            *disks.free_bytes += size_of(to_key);  // the replaced file's room comes free
        // Copied before the erase, which makes the iterator invalid. Erasing before storing also
        // keeps the file when both keys are equal.
        std::string bytes = source->second;
        disks.files.erase(source);
        disks.files[to_key] = bytes;
    }
    sim::note_change("rename " + file_name(from) + " to " + file_name(to));
    return 0;
}

}  // namespace

namespace sim {

// Map and set order is sorted, so equal contents give equal text. Locks, free space and the
// durable count are left out, and a restore puts them back to their defaults.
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

// Fields are read in the order disks_state wrote them, into a separate object, so text that is
// rejected leaves the current disks untouched.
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
    // Text left over means that it does not match this layout.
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

// Also creates the folders above the file. It ignores locks, read-only marks and free space, and
// notes no change, so tests can use it for setup.
void add_file(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    for (std::string p = parent_path(path); !p.empty(); p = parent_path(p)) {
        disks.folders.insert(normalise(p));
        // Ends the climb at a drive root, whatever parent_path would give for it.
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

// Lists direct children by their normalised, lower-case names. For "C:\App", "c:\app\a.txt" gives
// "a.txt", but "c:\app\sub\b.txt" is left out because a backslash follows the prefix.
std::vector<std::string> files_in(const std::string& folder) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    std::vector<std::string> names;
    const std::string prefix = normalise(folder) + "\\";
    for (const auto& [path, bytes] : disks.files)
        if (path.compare(0, prefix.size(), prefix) == 0 && path.find('\\', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    return names;
}

// The path may name a file or a folder and need not exist yet, as the mark is kept by path.
void make_read_only(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks.read_only.insert(normalise(path));
}

void lock_file(const std::string& path) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks.locked.insert(normalise(path));
}

// The number is what is still free beside the existing files; no number lifts the limit.
void set_free_disk_bytes(std::optional<std::uint64_t> bytes, std::uint32_t full_code) {
    std::lock_guard<std::mutex> lock(disks_mutex);
    disks.free_bytes = bytes;
    disks.full_code = full_code;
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
    return write_bytes(path, bytes, durable) == 0;
}

// The unnamed last flag has no effect here, and moves do not add to durable_writes.
bool move_file_replacing(const std::string& from, const std::string& to, bool) {
    return move_replacing(from, to) == 0;
}

Status write_file_saying_why(const std::string& path, const std::string& bytes, bool durable) {
    const std::uint32_t code = write_bytes(path, bytes, durable);
    return code == 0 ? Status::success() : Status::failure(file_failure_reason(code));
}

Status move_file_saying_why(const std::string& from, const std::string& to, bool) {
    const std::uint32_t code = move_replacing(from, to);
    return code == 0 ? Status::success() : Status::failure(file_failure_reason(code));
}

// An existing folder is a success without a change note. Otherwise missing parents are made as
// well, under a single note that names the last folder.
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
        if (disks.read_only.count(key) != 0 || disks.locked.count(key) != 0)
            return false;
        // Must come before the erase, while the size is still known. A missing file adds 0, so the
        // failure below leaves the count right.
        if (disks.free_bytes)
            *disks.free_bytes += size_of(key);
        if (disks.files.erase(key) == 0)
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
    // The injected failure is asked for first, so the file is then not touched at all. Any failed
    // write gives the same access-denied text, whatever its code was.
    if (sim::change_fails() || !write_file(path, bytes, true))
        return Status::failure(ACCESS_DENIED);
    return Status::success();
}

Status rename_file(const std::string& from, const std::string& to) {
    if (sim::change_fails())
        return Status::failure(ACCESS_DENIED);
    // Checked here because move_file_replacing returns just a bool, which could not tell a missing
    // source from a refused move.
    if (!is_file(from))
        return Status::failure("The system cannot find the file specified (os error 2)");
    if (!move_file_replacing(from, to, true))
        return Status::failure(ACCESS_DENIED);
    return Status::success();
}
