#pragma once
// Seam: the file system as the program needs it. Paths are Windows paths in UTF-8 ("C:\\Games\\...").
#include <optional>
#include <string>

#include "core/result.h"

bool is_file(const std::string& path);       // an existing file (links followed)
bool is_directory(const std::string& path);  // an existing folder (links followed)

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Creates or truncates the file and writes the bytes. With `durable`, the data is flushed to the
// disk before this returns.
bool write_file(const std::string& path, const std::string& bytes, bool durable);

// Moves `from` over `to`, replacing it; with `durable`, the move itself reaches the disk before
// this returns.
bool move_file_replacing(const std::string& from, const std::string& to, bool durable);

// write_file and move_file_replacing for callers that must tell the user why they failed: the
// failure is a few words from file_failure_reason ("disk full").
Status write_file_saying_why(const std::string& path, const std::string& bytes, bool durable);
Status move_file_saying_why(const std::string& from, const std::string& to, bool durable);

// Creates the folder and any missing parents; true when the folder exists afterwards.
bool create_directories(const std::string& path);

// Creates or truncates the file, writes the bytes and flushes them to the disk; fails with the
// system's reason.
Status save_file(const std::string& path, const std::string& bytes);

// Renames `from` to `to`, replacing a file at `to`; fails with the system's reason.
Status rename_file(const std::string& from, const std::string& to);

// True when anything is at the path; a link counts as itself, even one that points nowhere.
bool path_exists(const std::string& path);

// Deletes a file, or a link itself; false when Windows refused.
bool delete_file(const std::string& path);

// How a write reaches the disk, for the tests of the Windows layer: whether the data is flushed
// before the rename, and the flags of the rename (MOVEFILE_*). Only a real Windows that loses its
// power can show these; Wine cannot.
struct DiskWriteSteps {
    bool flush_before_rename = false;
    unsigned long move_flags = 0;
};
DiskWriteSteps disk_write_steps(bool durable);
