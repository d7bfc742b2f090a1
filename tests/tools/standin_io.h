#pragma once
// Shared bits of the console-tool stand-ins: settings from the environment, raw output.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/wide_text.h"

inline std::string standin_setting(const wchar_t* name, const std::string& fallback) {
    wchar_t buffer[32768];
    const DWORD n = ::GetEnvironmentVariableW(name, buffer, 32768);
    if (n == 0 || n >= 32768)
        return fallback;
    return from_wide(std::wstring_view(buffer, n));
}

inline void write_stream(FILE* stream, const std::string& bytes) {
    _setmode(_fileno(stream), _O_BINARY);  // the bytes as they are, no line-ending translation
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

inline void ensure_parent_folder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(to_wide(path)).parent_path(), ec);
}

// A slow PC: ZB_STANDIN_DELAY_MS makes each stand-in wait that long before it answers.
inline void standin_delay() {
    const std::string ms = standin_setting(L"ZB_STANDIN_DELAY_MS", "0");
    ::Sleep(static_cast<DWORD>(std::strtoul(ms.c_str(), nullptr, 10)));
}
