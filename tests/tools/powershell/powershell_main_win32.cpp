// powershell.exe stand-in for the Wine tests: answers the program's scripts with the shared
// PowerShell model, keeping Defender exclusions in the prefix's registry. Appends every script to
// C:\zb-standins\powershell.log (line breaks written as \n). Settings from the environment:
//   ZB_PS_STDERR   fail: print this on stderr and exit with 0
//   ZB_PS_EXIT     fail: exit with this code and print nothing
//   ZB_PS_RESTORE_WARNING, ZB_PS_DO_ERROR, ZB_PS_HVCI (0 or 1), ZB_PS_MEDIA ("C=SSD,D=HDD")
#include <windows.h>

#include <fstream>

#include "powershell/powershell_model.h"
#include "standin_io.h"

namespace {

PowershellConfig config_from_environment() {
    PowershellConfig config;
    const std::string missing = "\x01";
    if (std::string err = standin_setting(L"ZB_PS_STDERR", missing); err != missing)
        config.fail_stderr = err;
    if (std::string code = standin_setting(L"ZB_PS_EXIT", missing); code != missing)
        config.fail_exit = static_cast<std::uint32_t>(std::strtoul(code.c_str(), nullptr, 10));
    config.restore_point_warning = standin_setting(L"ZB_PS_RESTORE_WARNING", "");
    config.delivery_cache_error = standin_setting(L"ZB_PS_DO_ERROR", "");
    if (std::string hvci = standin_setting(L"ZB_PS_HVCI", missing); hvci != missing)
        config.hvci_running = hvci == "1";
    const std::string media = standin_setting(L"ZB_PS_MEDIA", "C=SSD");
    for (size_t pos = 0; pos < media.size();) {
        const size_t comma = media.find(',', pos);
        const std::string pair = media.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (pair.size() >= 2 && pair[1] == '=')
            config.media[pair[0]] = pair.substr(2);
        pos = comma == std::string::npos ? media.size() : comma + 1;
    }
    return config;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    standin_delay();
    std::string script;
    for (int i = 1; i + 1 < argc; i++)
        if (std::wstring(argv[i]) == L"-Command")
            script = from_wide(argv[i + 1]);

    std::string logged;
    for (char c : script)
        logged += c == '\n' ? std::string("\\n") : std::string(1, c);
    const std::string log = standin_setting(L"ZB_PS_LOG", "C:\\zb-standins\\powershell.log");
    ensure_parent_folder(log);
    std::ofstream(log, std::ios::binary | std::ios::app) << logged << "\n";

    const PowershellOutput out = run_powershell_script(script, config_from_environment());
    write_stream(stdout, out.out);
    write_stream(stderr, out.err);
    return static_cast<int>(out.exit_code);
}
