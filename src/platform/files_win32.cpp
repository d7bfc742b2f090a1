#include "platform/files.h"
#include "platform/paths.h"

#include <windows.h>

#include <algorithm>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

DWORD attributes(const std::string& path) {
    // GetFileAttributesW follows links to their target, as the checks need.
    return ::GetFileAttributesW(to_wide(path).c_str());
}

}  // namespace

bool is_file(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_directory(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> read_file(const std::string& path) {
    UniqueHandle file(::CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr))
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

bool write_file(const std::string& path, const std::string& bytes, bool durable) {
    UniqueHandle file(::CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!::WriteFile(file.get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return !durable || ::FlushFileBuffers(file.get());
}

bool move_file_replacing(const std::string& from, const std::string& to, bool durable) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
    return ::MoveFileExW(to_wide(from).c_str(), to_wide(to).c_str(), flags) != FALSE;
}

bool create_directories(const std::string& path) {
    if (path.empty() || is_directory(path))
        return !path.empty();
    const std::string parent = parent_path(path);
    if (!parent.empty() && parent != path)
        create_directories(parent);
    return ::CreateDirectoryW(to_wide(path).c_str(), nullptr) || is_directory(path);
}

bool path_exists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;  // reads the entry itself, not a link's target
    return ::GetFileAttributesExW(to_wide(path).c_str(), GetFileExInfoStandard, &data) != FALSE ||
           ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool delete_file(const std::string& path) {
    return ::DeleteFileW(to_wide(path).c_str()) != FALSE;
}
