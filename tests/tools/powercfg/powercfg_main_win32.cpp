// powercfg.exe stand-in for the Wine tests: runs the shared powercfg model on a state file
// (%ZB_POWERCFG_STATE%, by default C:\zb-standins\powercfg.state) and answers like powercfg.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/wide_text.h"
#include "powercfg/powercfg_model.h"
#include "reg/registry.h"
#include "standin_io.h"

int wmain(int argc, wchar_t** argv) {
    standin_delay();
    const std::string state_path = standin_setting(L"ZB_POWERCFG_STATE", "C:\\zb-standins\\powercfg.state");
    std::ifstream in(state_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    PowercfgModel model(PowercfgModel::load(text.str()));
    model.on_hibernate = [](bool on) {
        (void)write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled",
                          RegValue::Dword(on ? 1 : 0));
    };
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++)
        args.push_back(from_wide(argv[i]));
    const PowercfgOutput out = model.run(args);

    ensure_parent_folder(state_path);
    std::ofstream(state_path, std::ios::binary) << PowercfgModel::save(model.state());
    write_stream(stdout, out.out);
    write_stream(stderr, out.err);
    return static_cast<int>(out.exit_code);
}
