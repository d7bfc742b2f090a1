#pragma once
// The file system as the program needs it. Paths are Windows paths in UTF-8 ("C:\\Games\\...").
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

// Creates the folder and any missing parents; true when the folder exists afterwards.
bool create_directories(const std::string& path);

// The parent folder of a path ("C:\\a\\b" -> "C:\\a"), or "" at the top.
std::string parent_path(const std::string& path);
// a + "\\" + b, without doubling a separator at the end of a.
std::string join_path(const std::string& a, const std::string& b);

// Creates or truncates the file, writes the bytes and flushes them to the disk; fails with the
// system's reason.
Status save_file(const std::string& path, const std::string& bytes);

// Renames `from` to `to`, replacing a file at `to`; fails with the system's reason.
Status rename_file(const std::string& from, const std::string& to);

// Deletes the file; false when it was not there or could not be deleted.
bool delete_file(const std::string& path);
