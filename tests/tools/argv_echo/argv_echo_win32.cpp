// Test program for process starts: prints each argument it received as "<length>:<text>\n" (UTF-8),
// or with "--flood N" writes N bytes to standard output and N to standard error, alternating in
// small pieces; "--exit N" sets the exit code. "--wait-for PATH" prints "ready", then waits (at most
// 10 s) until PATH exists and prints "done": a reader that sees "ready" only at the end never
// creates PATH in time. "--console" prints "console:yes" when the process has a console window and
// "console:no" when not. With ZB_ARGV_ECHO_TO set in its environment it writes what it would
// print to that file instead (for a start whose output nobody reads).
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/wide_text.h"

int wmain(int argc, wchar_t** argv) {
    wchar_t target[MAX_PATH];
    const DWORD target_length = ::GetEnvironmentVariableW(L"ZB_ARGV_ECHO_TO", target, MAX_PATH);
    if (target_length > 0 && target_length < MAX_PATH && !_wfreopen(target, L"wb", stdout))
        return 3;
    int exit_code = 0;
    for (int i = 1; i < argc; i++) {
        const std::wstring arg = argv[i];
        if (arg == L"--exit" && i + 1 < argc) {
            exit_code = _wtoi(argv[++i]);
        } else if (arg == L"--wait-for" && i + 1 < argc) {
            const std::wstring path = argv[++i];
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            for (int waited = 0; waited < 200 && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; waited++)
                ::Sleep(50);
            std::fputs("done\n", stdout);
        } else if (arg == L"--console") {
            std::fputs(::GetConsoleWindow() ? "console:yes\n" : "console:no\n", stdout);
        } else if (arg == L"--flood" && i + 1 < argc) {
            const long total = _wtol(argv[++i]);
            const std::string out_piece(1000, 'o'), err_piece(1000, 'e');
            for (long done = 0; done < total; done += 1000) {
                std::fwrite(out_piece.data(), 1, 1000, stdout);
                std::fwrite(err_piece.data(), 1, 1000, stderr);
            }
        } else {
            const std::string text = from_wide(arg);
            std::printf("%zu:%s\n", text.size(), text.c_str());
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    return exit_code;
}
