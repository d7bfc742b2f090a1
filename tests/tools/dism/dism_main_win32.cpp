// dism.exe stand-in for the Wine tests: prints progress lines with percentages over
// %ZB_DISM_SECONDS% seconds (default 1) and ends with exit code %ZB_DISM_EXIT% (default 0).
#include <windows.h>

#include <cstdio>

#include "standin_io.h"

int wmain() {
    const double seconds = std::atof(standin_setting(L"ZB_DISM_SECONDS", "1").c_str());
    const int exit_code = std::atoi(standin_setting(L"ZB_DISM_EXIT", "0").c_str());
    write_stream(stdout, "\r\nDeployment Image Servicing and Management tool\r\nVersion: 10.0.19041.3636\r\n\r\n"
                         "Image Version: 10.0.19045.4046\r\n\r\n");
    for (int step = 0; step <= 10; step++) {
        char line[96];
        std::snprintf(line, sizeof(line), "\r[%-50s%5.1f%%]", std::string(static_cast<size_t>(step * 5), '=').c_str(),
                      step * 10.0);
        write_stream(stdout, line);
        ::Sleep(static_cast<DWORD>(seconds * 100.0));
    }
    write_stream(stdout, exit_code == 0 ? "\r\nThe operation completed successfully.\r\n"
                                        : "\r\nError: 0x800f0806\r\n\r\nThe operation could not be completed.\r\n");
    return exit_code;
}
