/*
 * Turns Windows file calls and their error codes into the plain answers the program uses. The
 * writing functions all go through write_bytes_with and the moving ones through
 * move_replacing_with; both return 0 or a Windows code, and the public functions differ only in
 * whether they report it as a bool, a few words or a full sentence. Both take the meaning of
 * durable from disk_write_steps, so flushing and write-through are decided in one place.
 */
#include "platform/files.h"
#include "platform/paths.h"

#include <windows.h>

#include <algorithm>

#include "platform/file_failure.h"
#include "platform/file_write_calls.h"
#include "platform/wide_text.h"
#include "platform/windows_error.h"
#include "platform/win32_handle.h"

namespace {

DWORD attributes(const std::string& path) {
    // GetFileAttributesW follows links to their target, as the checks need.
    return ::GetFileAttributesW(to_wide(path).c_str());
}

DWORD write_bytes(const std::string& path, const std::string& bytes, bool durable) {
    return write_bytes_with(windows_file_writes(), path, bytes, durable);
}

DWORD move_replacing(const std::string& from, const std::string& to, bool durable) {
    return move_replacing_with(windows_file_writes(), from, to, durable);
}

}  // namespace

const FileWriteCalls& windows_file_writes() {
    // Built once, on the first call, and shared from then on. The null OVERLAPPED makes each write
    // finish before it returns.
    static const FileWriteCalls calls{
        [](HANDLE file, const void* data, DWORD size, DWORD* wrote) {
            return ::WriteFile(file, data, size, wrote, nullptr);
        },
        [](HANDLE file) { return ::FlushFileBuffers(file); },
        [](const wchar_t* from, const wchar_t* to, DWORD flags) { return ::MoveFileExW(from, to, flags); },
    };
    return calls;
}

DWORD write_bytes_with(const FileWriteCalls& calls, const std::string& path, const std::string& bytes, bool durable) {
    // Share mode 0 keeps others from opening the file meanwhile. CREATE_ALWAYS empties an existing
    // file at once, so a write that fails later leaves it short, not as it was.
    UniqueHandle file(::CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return ::GetLastError();
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        // 2,500,000 bytes go out as 1,048,576, 1,048,576 and 402,848; the cap also keeps the size
        // within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!calls.write(file.get(), bytes.data() + done, chunk, &wrote))
            return ::GetLastError();
        // A call that succeeds without writing anything would otherwise repeat this loop forever.
        if (wrote == 0)
            return ERROR_DISK_FULL;  // the disk took no more bytes
        // Advances by what was really written, so a short write resumes at the first byte left
        // over.
        done += wrote;
    }
    // The flush needs the handle still open, and its failure fails the whole write even though
    // every byte was accepted.
    if (disk_write_steps(durable).flush_before_rename && !calls.flush(file.get()))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

DWORD move_replacing_with(const FileWriteCalls& calls, const std::string& from, const std::string& to, bool durable) {
    const DWORD flags = disk_write_steps(durable).move_flags;
    // The error is read within the same expression, before the temporary wide strings are freed
    // and could disturb it.
    return calls.move(to_wide(from).c_str(), to_wide(to).c_str(), flags) ? ERROR_SUCCESS : ::GetLastError();
}

DiskWriteSteps disk_write_steps(bool durable) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
    return DiskWriteSteps{durable, MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0u)};
}

namespace {

Status failure_as_sentence(DWORD code) {
    return code == ERROR_SUCCESS ? Status::success() : Status::failure(windows_error_text(code));
}

Status failure_in_few_words(DWORD code) {
    return code == ERROR_SUCCESS ? Status::success() : Status::failure(file_failure_reason(code));
}

}  // namespace

bool is_file(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_directory(const std::string& path) {
    const DWORD a = attributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> read_file(const std::string& path) {
    // Sharing for writing lets a file be read while another program still has it open to write.
    UniqueHandle file(::CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        // An error midway drops what was read so far: callers get the whole file or nothing.
        if (!::ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr))
            return std::nullopt;
        // Success with no bytes is the end of the file, so an empty file gives an empty string,
        // not nullopt.
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

bool write_file(const std::string& path, const std::string& bytes, bool durable) {
    return write_bytes(path, bytes, durable) == ERROR_SUCCESS;
}

bool move_file_replacing(const std::string& from, const std::string& to, bool durable) {
    return move_replacing(from, to, durable) == ERROR_SUCCESS;
}

Status write_file_saying_why(const std::string& path, const std::string& bytes, bool durable) {
    return failure_in_few_words(write_bytes(path, bytes, durable));
}

Status move_file_saying_why(const std::string& from, const std::string& to, bool durable) {
    return failure_in_few_words(move_replacing(from, to, durable));
}

bool create_directories(const std::string& path) {
    if (path.empty() || is_directory(path))
        return !path.empty();
    const std::string parent = parent_path(path);
    // Recursion ends at an existing folder, an empty parent or a path that is its own parent. With
    // only C:\a there, C:\a\b\c makes b, then c.
    if (!parent.empty() && parent != path)
        create_directories(parent);
    // The parent's result is not needed, as this call fails without it. The second check accepts a
    // folder that someone else made in the meantime.
    return ::CreateDirectoryW(to_wide(path).c_str(), nullptr) || is_directory(path);
}

Status save_file(const std::string& path, const std::string& bytes) {
    return failure_as_sentence(write_bytes(path, bytes, true));
}

Status rename_file(const std::string& from, const std::string& to) {
    return failure_as_sentence(move_replacing(from, to, true));
}

bool path_exists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;  // reads the entry itself, not a link's target
    // A sharing violation means the entry is there but held by another program, so it counts as
    // existing.
    return ::GetFileAttributesExW(to_wide(path).c_str(), GetFileExInfoStandard, &data) != FALSE ||
           ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool delete_file(const std::string& path) {
    return ::DeleteFileW(to_wide(path).c_str()) != FALSE;
}
