/*
 * Maps a Windows error code to a short phrase; codes with the same meaning for the user share one
 * text, and an unlisted code keeps its number.
 */
#include "platform/file_failure.h"

std::string file_failure_reason(std::uint32_t code) {
    switch (code) {
    case FILE_ERROR_DISK_FULL:
    case FILE_ERROR_HANDLE_DISK_FULL: return "disk full";
    case FILE_ERROR_ACCESS_DENIED: return "access denied";
    case FILE_ERROR_WRITE_PROTECT: return "the disk is write-protected";
    case FILE_ERROR_SHARING_VIOLATION:
    case FILE_ERROR_LOCK_VIOLATION: return "the file is in use by another program";
    case FILE_ERROR_PATH_NOT_FOUND: return "the folder is missing";
    }
    return "Windows error " + std::to_string(code);
}
