// Prints where the real views put a widget, for the end-to-end tests that click in the program's
// window under Wine: the same Dear ImGui, fonts and style give the same layout here.
// Usage: layout_probe WIDTH HEIGHT TAB LABEL...   (TAB: overview, boost or finals)
// "finals" shows THE FINALS tab on the PC of the end-to-end case: the game on D:, Secure Boot off,
// Memory Integrity switched on in the registry.
// Prints one "x y" line (the centre, in window pixels) per label; exit code 1 if one is missing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "ui/app_state.h"

namespace {

void seed_finals_pc() {
    sim::add_file("D:\\Games\\THE FINALS\\Discovery.exe");
    sim::set_disk('D', DiskBytes{10ull << 30, 20ull << 30});
    (void)write_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850",
                      "InstallLocation", RegValue::Str("D:\\Games\\THE FINALS"));
    (void)write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State", "UEFISecureBootEnabled",
                      RegValue::Dword(0));
    (void)write_value(RegRoot::HKLM,
                      "SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity",
                      "Enabled", RegValue::Dword(1));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: layout_probe WIDTH HEIGHT TAB LABEL...\n");
        return 2;
    }
    sim::reset();
    const std::string tab = argv[3];
    if (tab == "finals")
        seed_finals_pc();
    HeadlessUi ui(ImVec2(static_cast<float>(std::atof(argv[1])), static_cast<float>(std::atof(argv[2]))));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    app.selected_tab = tab == "boost" ? Tab::Boost : tab == "finals" ? Tab::TheFinals : Tab::Overview;
    for (int i = 0; i < 2; i++)
        ui.frame([&] { update(app); });
    int missing = 0;
    for (int i = 4; i < argc; i++) {
        const DrawnItem* item = ui.find(argv[i]);
        if (!item) {
            std::fprintf(stderr, "no item labelled %s\n", argv[i]);
            missing++;
            continue;
        }
        const ImVec2 centre = item->rect.GetCenter();
        std::printf("%d %d\n", static_cast<int>(centre.x), static_cast<int>(centre.y));
    }
    return missing ? 1 : 0;
}
