#pragma once
// The file-system calls of the cleaner. Everything is opened without following links, and a
// file or folder is deleted through the very handle that was checked, so an entry swapped for a
// link or junction after it was listed can never lead the cleaner outside its folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One directory entry, or what an open handle is now. Links are described, never followed.
struct EntryInfo {
    std::string name;            // the entry's own name (empty for an open handle)
    bool directory = false;
    bool reparse_point = false;  // symbolic link, junction, mount point
    std::uint64_t size = 0;
    std::int64_t modified = 0;   // last write, in 100-nanosecond ticks since 1601-01-01 UTC
};

// An open file or folder; defined by each implementation, closed by OpenItemCloser.
struct OpenItem;
struct OpenItemCloser {
    void operator()(OpenItem* item) const;
};
using OpenItemPtr = std::unique_ptr<OpenItem, OpenItemCloser>;

// What a child is opened for: to be listed (a folder), or to be deleted (a file or an empty folder).
enum class OpenFor { Listing, DeletingFile, DeletingFolder };

// A category folder by its absolute path: nothing when the path is relative, missing, not a
// folder, or itself a link or junction.
OpenItemPtr open_top_folder(const std::string& path);

// The entry `name` of an open folder, opened as it is (a link is opened as the link itself).
// Nothing when it cannot be opened: gone, in use, access denied, or not of the kind asked for.
OpenItemPtr open_child(const OpenItem& folder, const std::string& name, OpenFor use);

// The access and options (NtCreateFile's) a child is opened with, and the flags (CreateFileW's) of
// a category folder: the rules above, for the tests of the Windows layer, since Wine cannot always
// make a link to open.
struct OpenRule {
    unsigned long access = 0;
    unsigned long options = 0;
};
OpenRule child_open_rule(OpenFor use);
unsigned long top_folder_open_flags();

// What the open handle is now (its name is left empty); nothing when Windows cannot tell.
std::optional<EntryInfo> item_info(const OpenItem& item);

// Calls `on_entry` for each entry of the open folder, in listing order, reading a batch at a time
// ("." and ".." are not entries). False when the folder cannot be listed.
bool list_folder(OpenItem& folder, const std::function<void(const EntryInfo&)>& on_entry);

// Deletes the open item; it is gone once the handle closes. A folder goes only when empty. False
// when Windows refuses (in use, read-only, access denied, not empty).
bool delete_item(OpenItem& item);

// The current system time, in the ticks of EntryInfo::modified.
std::int64_t system_time_now();

// The current user's temporary folder as Windows reports it.
std::optional<std::string> user_temp_folder();

// Ticks per second of EntryInfo::modified.
inline constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
