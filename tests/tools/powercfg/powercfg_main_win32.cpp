// powercfg.exe stand-in for the Wine tests: runs the shared powercfg model on a state file
// (%ZB_POWERCFG_STATE%, by default C:\zb-standins\powercfg.state) and answers like powercfg.
//
// The program runs several powercfg calls at the same time, and under Wine they really overlap.
// So each run holds a lock (a named mutex) from reading the state to writing it, writes only when
// the call changed something (or there was no file yet), and replaces the file in one step: a question never puts an older
// state back, and no run ever reads a half-written file. The state is also kept where Windows keeps
// the plans in the registry (HKLM\SYSTEM\CurrentControlSet\Control\Power), which the program
// reads before it asks powercfg, unless ZB_POWERCFG_REGISTRY is "off".
#include <windows.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "powercfg/powercfg_model.h"
#include "reg/registry.h"
#include "standin_io.h"

namespace {

// Held for the whole run; Windows releases it if the run dies (the next owner is told, and the
// state file is whole either way because it is only ever replaced).
class StateLock {
public:
    explicit StateLock(const std::string& state_path) {
        std::wstring name = L"Local\\ZintraBoostPowercfgStandIn:" + to_wide(state_path);
        for (size_t i = 6; i < name.size(); i++)
            if (name[i] == L'\\')
                name[i] = L'/';  // a mutex name holds no backslash after its namespace
        mutex_.reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
        if (mutex_)
            owned_ = ::WaitForSingleObject(mutex_.get(), INFINITE) != WAIT_FAILED;
    }
    ~StateLock() {
        if (owned_)
            ::ReleaseMutex(mutex_.get());
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    UniqueHandle mutex_;
    bool owned_ = false;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    standin_delay();
    const std::string state_path = standin_setting(L"ZB_POWERCFG_STATE", "C:\\zb-standins\\powercfg.state");
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++)
        args.push_back(from_wide(argv[i]));

    PowercfgOutput out;
    {
        StateLock lock(state_path);
        const std::optional<std::string> saved = read_file(state_path);
        PowercfgModel model(PowercfgModel::load(saved.value_or("")));
        const PowercfgState state_before = model.state();
        const std::string before = PowercfgModel::save(state_before);
        model.on_hibernate = [](bool on) {
            (void)write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled",
                              RegValue::Dword(on ? 1 : 0));
        };
        out = model.run(args);
        const std::string after = PowercfgModel::save(model.state());
        bool kept = true;
        if (after != before || !saved) {  // a first run also leaves the fresh state to look at
            const std::string temporary = state_path + ".tmp";
            ensure_parent_folder(state_path);
            kept = write_file(temporary, after, false) && move_file_replacing(temporary, state_path, false);
            if (!kept)
                out = {1, "", "powercfg stand-in: could not save its state\r\n"};
        }
        // Windows keeps the plans in the registry too: after every run they are there as the state
        // file has them, also after a test gave the stand-in a state of its own. A PC whose
        // registry does not hold them (ZB_POWERCFG_REGISTRY=off) keeps them out.
        if (standin_setting(L"ZB_POWERCFG_REGISTRY", "on") != "off")
            PowercfgModel::keep_in_registry(kept ? model.state() : state_before, saved ? &state_before : nullptr);
    }
    write_stream(stdout, out.out);
    write_stream(stderr, out.err);
    return static_cast<int>(out.exit_code);
}
