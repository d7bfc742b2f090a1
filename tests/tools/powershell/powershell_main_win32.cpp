// powershell.exe stand-in for the Wine tests. Appends every script it is given to
// C:\zb-standins\powershell.log (one line: the script with line breaks as \n) and answers with
// the configured output: %ZB_PS_STDOUT%, %ZB_PS_STDERR% and exit code %ZB_PS_EXIT% (all optional),
// so that both failure forms can be produced: text on standard error with exit code 0, and exit
// code 1 with nothing on standard error.
#include <windows.h>

#include <fstream>

#include "standin_io.h"

int wmain(int argc, wchar_t** argv) {
    std::string script;
    for (int i = 1; i < argc; i++) {
        if (std::wstring(argv[i]) == L"-Command" && i + 1 < argc)
            script = from_wide(argv[i + 1]);
    }
    std::string logged;
    for (char c : script)
        logged += c == '\n' ? std::string("\\n") : std::string(1, c);
    const std::string log = standin_setting(L"ZB_PS_LOG", "C:\\zb-standins\\powershell.log");
    ensure_parent_folder(log);
    std::ofstream(log, std::ios::binary | std::ios::app) << logged << "\n";

    write_stream(stdout, standin_setting(L"ZB_PS_STDOUT", ""));
    write_stream(stderr, standin_setting(L"ZB_PS_STDERR", ""));
    return std::atoi(standin_setting(L"ZB_PS_EXIT", "0").c_str());
}
