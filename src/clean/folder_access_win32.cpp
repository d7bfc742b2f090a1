/*
 * Implements the cleaner's file access on Win32 handles, with NtCreateFile for children because it
 * can open a name relative to an open folder handle. Work starts at open_top_folder; list_folder
 * then yields names that open_child turns into handles of their own. Checks and deletion act on
 * those handles and not on paths, so what was checked is what gets deleted.
 */
#include "clean/folder_access.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

#include "platform/wide_text.h"
#include "platform/win32_handle.h"

struct OpenItem {
    UniqueHandle handle;
};

// Defined here because deleting an OpenItem needs its full type, which the header only declares.
// Destroying the item also ends its UniqueHandle.
void OpenItemCloser::operator()(OpenItem* item) const {
    delete item;
}

namespace {

std::int64_t ticks(LARGE_INTEGER value) {
    return value.QuadPart;
}

std::int64_t ticks(FILETIME value) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(value.dwHighDateTime) << 32) | value.dwLowDateTime);
}

// Accepts a drive letter with a slash after the colon, or a path that begins with two backslashes.
// "C:temp" is refused because it depends on the current directory of that drive.
bool is_absolute(const std::string& path) {
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/') &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const bool share = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
    return drive || share;
}

// Both failure values are tested: CreateFileW reports failure as INVALID_HANDLE_VALUE, while the
// handle in open_child starts as null.
OpenItemPtr wrap(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return OpenItemPtr(new OpenItem{UniqueHandle(handle)});
}

}  // namespace

unsigned long top_folder_open_flags() {
    // CreateFileW opens a directory only with backup semantics; the second flag opens a link
    // itself instead of its target.
    return FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
}

OpenRule child_open_rule(OpenFor use) {
    // Synchronous, non-alertable I/O requires SYNCHRONIZE among the access rights, so the two
    // belong together.
    OpenRule rule{FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                  FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT};
    switch (use) {
    case OpenFor::Listing:
        rule.access |= FILE_LIST_DIRECTORY;
        rule.options |= FILE_DIRECTORY_FILE;
        break;
    case OpenFor::DeletingFile:
        rule.access |= DELETE;
        // The directory and non-directory options make the open itself fail when the entry is of
        // the other kind.
        rule.options |= FILE_NON_DIRECTORY_FILE;
        break;
    case OpenFor::DeletingFolder:
        rule.access |= DELETE;
        rule.options |= FILE_DIRECTORY_FILE;
        break;
    }
    return rule;
}

OpenItemPtr open_top_folder(const std::string& path) {
    if (!is_absolute(path))
        return nullptr;
    OpenItemPtr folder = wrap(::CreateFileW(to_wide(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, top_folder_open_flags(), nullptr));
    if (!folder)
        return nullptr;
    // CreateFileW opens plain files and links here too, so the kind is read from the handle before
    // the folder is accepted.
    const std::optional<EntryInfo> info = item_info(*folder);
    if (!info || !info->directory || info->reparse_point)
        return nullptr;
    return folder;
}

OpenItemPtr open_child(const OpenItem& folder, const std::string& name, OpenFor use) {
    // Opened relative to the folder's handle, so nothing above it is looked up again, and with
    // FILE_OPEN_REPARSE_POINT, so a link or junction is opened itself and never followed.
    std::wstring wide = to_wide(name);
    // UNICODE_STRING keeps its length in bytes in 16 bits, so 0xFFFE, or 32767 characters, is the
    // longest name that fits. An empty relative name would mean the folder itself.
    if (wide.empty() || wide.size() * sizeof(wchar_t) > 0xFFFE)
        return nullptr;
    UNICODE_STRING unicode_name;
    // Points into wide without copying, so wide must live until NtCreateFile returns. The length
    // excludes a terminating null.
    unicode_name.Buffer = wide.data();
    unicode_name.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    unicode_name.MaximumLength = unicode_name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicode_name, OBJ_CASE_INSENSITIVE, folder.handle.get(), nullptr);

    const OpenRule rule = child_open_rule(use);
    IO_STATUS_BLOCK status{};
    HANDLE handle = nullptr;
    const NTSTATUS result = ::NtCreateFile(&handle, rule.access, &attributes, &status, nullptr, 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN, rule.options,
                                           nullptr, 0);
    // Negative NTSTATUS values are warnings and errors; success and informational codes are not
    // negative.
    if (result < 0)
        return nullptr;
    return wrap(handle);
}

std::optional<EntryInfo> item_info(const OpenItem& item) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(item.handle.get(), &info))
        return std::nullopt;
    EntryInfo entry;
    entry.directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.reparse_point = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    entry.modified = ticks(info.ftLastWriteTime);
    return entry;
}

bool list_folder(OpenItem& folder, const std::function<void(const EntryInfo&)>& on_entry) {
    // One buffer per folder being listed: memory grows with the depth of the walk, not with the
    // number of files.
    std::vector<unsigned char> buffer(32 * 1024);
    // The restart kind makes the first query begin at the first entry, even if this handle was
    // listed before. Later queries use the plain kind to continue where the last batch ended.
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    // Reused for every entry, so a callback must copy whatever it wants to keep.
    EntryInfo entry;
    for (;;) {
        if (!::GetFileInformationByHandleEx(folder.handle.get(), kind, buffer.data(), static_cast<DWORD>(buffer.size()))) {
            const DWORD error = ::GetLastError();
            // Running out of entries is the normal end. "File not found" counts as an empty folder
            // only on the first query; later it is a failure, although earlier entries have
            // already been handed to the callback.
            return error == ERROR_NO_MORE_FILES || (error == ERROR_FILE_NOT_FOUND && kind != FileIdBothDirectoryInfo);
        }
        kind = FileIdBothDirectoryInfo;
        for (size_t offset = 0;;) {
            const auto* raw = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + offset);
            // FileNameLength is in bytes and the name has no terminating null, hence the division
            // and the explicit length.
            const std::wstring_view name(raw->FileName, raw->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                entry.name = from_wide(name);
                entry.directory = (raw->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
                entry.reparse_point = (raw->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
                entry.size = static_cast<std::uint64_t>(raw->EndOfFile.QuadPart);
                entry.modified = ticks(raw->LastWriteTime);
                on_entry(entry);
            }
            // Offsets are relative to the current record, and 0 marks the last one in this batch.
            if (raw->NextEntryOffset == 0)
                break;
            offset += raw->NextEntryOffset;
        }
    }
}

bool delete_item(OpenItem& item) {
    // Needs a handle with DELETE access, which open_child requests for the two deleting uses but
    // not for Listing.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return ::SetFileInformationByHandle(item.handle.get(), FileDispositionInfo, &disposition, sizeof(disposition)) !=
           FALSE;
}

std::int64_t system_time_now() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ticks(now);
}

std::optional<std::string> user_temp_folder() {
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = ::GetTempPathW(MAX_PATH + 2, buffer);
    // On success the length excludes the null; a buffer that is too small yields the needed size
    // instead, which must not be used as a length.
    if (n == 0 || n > MAX_PATH + 1)
        return std::nullopt;
    return from_wide(std::wstring_view(buffer, n));
}
