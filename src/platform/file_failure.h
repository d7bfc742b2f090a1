#pragma once
// Why a file could not be written or moved, in a few words that fit inside a sentence such as
// "could not save your old settings (disk full)". Windows' own texts are whole sentences with an
// error number, too long for the status line.
#include <cstdint>
#include <string>

// The Windows error codes the file layer reports (winerror.h).
inline constexpr std::uint32_t FILE_ERROR_PATH_NOT_FOUND = 3;
inline constexpr std::uint32_t FILE_ERROR_ACCESS_DENIED = 5;
inline constexpr std::uint32_t FILE_ERROR_WRITE_PROTECT = 19;
inline constexpr std::uint32_t FILE_ERROR_SHARING_VIOLATION = 32;
inline constexpr std::uint32_t FILE_ERROR_LOCK_VIOLATION = 33;
inline constexpr std::uint32_t FILE_ERROR_HANDLE_DISK_FULL = 39;
inline constexpr std::uint32_t FILE_ERROR_DISK_FULL = 112;

// "disk full", "access denied", "the file is in use by another program", ...; an unusual code
// reads "Windows error {code}".
std::string file_failure_reason(std::uint32_t code);
