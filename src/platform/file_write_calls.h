#pragma once
// The calls that carry a write of platform/files.h to the disk, handed in so that the Windows
// tests see which are made and with what: a lost flush or a rename without write-through shows
// only on a real Windows that loses its power, never under Wine. Included only by *_win32.cpp
// files and the Windows tests.
#include <windows.h>

#include <functional>
#include <string>

struct FileWriteCalls {
    std::function<BOOL(HANDLE file, const void* data, DWORD size, DWORD* wrote)> write;
    std::function<BOOL(HANDLE file)> flush;
    std::function<BOOL(const wchar_t* from, const wchar_t* to, DWORD flags)> move;
};

// WriteFile, FlushFileBuffers and MoveFileExW.
const FileWriteCalls& windows_file_writes();

// Writes the whole file (created or emptied first), in pieces of at most 1 MiB; durable: flushed to
// the disk before it is reported written. 0, or the Windows error code that stopped it.
DWORD write_bytes_with(const FileWriteCalls& calls, const std::string& path, const std::string& bytes, bool durable);

// Moves a file over another (disk_write_steps' flags). 0, or the Windows error code that refused it.
DWORD move_replacing_with(const FileWriteCalls& calls, const std::string& from, const std::string& to, bool durable);
