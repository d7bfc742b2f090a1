// Prints where the real views put a widget, for the end-to-end tests that click in the program's
// window under Wine: the same Dear ImGui, fonts and style give the same layout here.
// Usage: layout_probe [--scale S] WIDTH HEIGHT TAB LABEL...
//   S: pixels per point (1.5 for 144 DPI or 150 % text); 1 when not given.
//   TAB: overview, boost, cleanup, cleanup-confirm (the Clean up tab asking its question), or
//   startup:FILE (the Startup apps tab with the startup items of a scenario file, as
//   tests/e2e/scenarios/startup_apps.txt describes), or finals (THE FINALS tab on the PC of the
//   end-to-end case: the game on D:, Secure Boot off, Memory Integrity switched on), or
//   switched-back (the Overview of the end-to-end case whose Game Mode and Game DVR tweaks were
//   switched on by the program and put back from outside). A LABEL ending in * matches the first
//   label that starts with the text before it.
// Prints one "x y" line (the centre, in window pixels) per label; "rect:LABEL" prints "left top right
// bottom" instead, and "click:LABEL" clicks the item on the simulated PC (later labels see the
// result), and "scroll-end" scrolls the tab to its end (later labels are placed there). Exit code
// 1 if one is missing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "tweaks/records/backup.h"
#include "app/app_start.h"
#include "tweaks/records/backup_file.h"

namespace {

const char* const APPDATA = "C:\\users\\root\\AppData\\Roaming";
const char* const STARTUP_FOLDER = "C:\\users\\root\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";
const char* const APPROVED = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";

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

// The backup holds the old values of Game Mode and Game DVR, whose settings are off again.
void seed_switched_back_pc() {
    (void)write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(0));
    (void)write_value(RegRoot::HKCU, "System\\GameConfigStore", "GameDVR_Enabled", RegValue::Dword(1));
    Backup backup;
    backup.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AutoGameModeEnabled"] = RegValue::Dword(0);
    backup.reg["game_dvr_off|HKCU|System\\GameConfigStore|GameDVR_Enabled"] = RegValue::Missing();
    sim::set_environment("APPDATA", std::string(APPDATA));
    (void)save_backup(backup);
}

// Seeds the simulated PC with the startup items of a scenario file; false when it cannot be read.
bool seed_startup_items(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        return false;
    std::vector<std::string> folder_names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string where, name, command, flag;
        std::getline(fields, where, '|');
        std::getline(fields, name, '|');
        std::getline(fields, command, '|');
        std::getline(fields, flag, '|');
        RegRoot root = RegRoot::HKCU;
        std::string run_key, approved_leaf = "Run";
        if (where == "run-hkcu") {
            run_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
        } else if (where == "run-hklm") {
            root = RegRoot::HKLM;
            run_key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
        } else if (where == "run-hklm32") {
            root = RegRoot::HKLM;
            run_key = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
            approved_leaf = "Run32";
        } else {
            folder_names.push_back(name);
            approved_leaf = "StartupFolder";
        }
        if (!run_key.empty())
            sim::set_raw_value(root, run_key, name, REG_TYPE_SZ, sim::utf16_bytes(command, true));
        if (!flag.empty()) {
            std::vector<std::uint8_t> bytes(12, 0);
            bytes[0] = static_cast<std::uint8_t>(std::strtoul(flag.c_str(), nullptr, 16));
            sim::set_raw_value(root, APPROVED + approved_leaf, name, REG_TYPE_BINARY, bytes);
        }
    }
    sim::set_environment("APPDATA", std::string(APPDATA));
    sim::set_folder_entries(STARTUP_FOLDER, folder_names);
    return true;
}

// Draws frames until no job runs: the engine's command, the buttons' previews that follow it and
// the probe (at most 20 seconds).
void settle(HeadlessUi& ui, AppState& app, const std::function<void()>& draw) {
    for (int wait = 0; wait < 4000; wait++) {
        if (!app.changes.commands.in_flight() && !app.tweaks.preview_due && !app.tweaks.preview_job.in_flight() &&
            !app.pc_facts.probe.in_flight())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ui.frame(draw);
    }
}

// Scrolls the selected tab's scroll area to its end.
void scroll_to_end(HeadlessUi& ui, const std::function<void()>& draw) {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && std::string(window->Name).find("##tab") != std::string::npos)
            ImGui::SetScrollY(window, window->ScrollMax.y);
    ui.frame(draw);
    ui.frame(draw);
}

}  // namespace

int main(int argc, char** argv) {
    float scale = 1.0f;
    if (argc > 2 && std::string(argv[1]) == "--scale") {
        scale = static_cast<float>(std::atof(argv[2]));
        argv += 2;
        argc -= 2;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: layout_probe [--scale S] WIDTH HEIGHT TAB ITEM...\n");
        return 2;
    }
    sim::reset();
    const std::string tab = argv[3];
    const std::string startup_prefix = "startup:";
    const bool startup = tab.compare(0, startup_prefix.size(), startup_prefix) == 0;
    if (startup && !seed_startup_items(tab.substr(startup_prefix.size()))) {
        std::fprintf(stderr, "cannot read %s\n", tab.c_str() + startup_prefix.size());
        return 2;
    }
    if (tab == "finals")
        seed_finals_pc();
    if (tab == "switched-back")
        seed_switched_back_pc();
    HeadlessUi ui(ImVec2(static_cast<float>(std::atof(argv[1])), static_cast<float>(std::atof(argv[2]))), scale);
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    if (startup)
        select_tab(app, Tab::StartupApps);
    else
        app.selected_tab = tab == "boost"                ? Tab::Boost
                           : tab == "finals"             ? Tab::TheFinals
                           : tab.rfind("cleanup", 0) == 0 ? Tab::CleanUp
                                                          : Tab::Overview;
    app.cleaner.confirm = tab == "cleanup-confirm";
    const auto draw = [&] { update(app, ui.fonts()); };
    for (int i = 0; i < 2; i++)
        ui.frame(draw);
    int missing = 0;
    for (int i = 4; i < argc; i++) {
        // "click:LABEL" clicks, "rect:LABEL" prints the rectangle; "Apply all recommended (*" is a
        // label that starts with the text before the star.
        std::string label = argv[i];
        if (label == "scroll-end") {
            scroll_to_end(ui, draw);
            continue;
        }
        const bool click = label.rfind("click:", 0) == 0;
        const bool rect = label.rfind("rect:", 0) == 0;
        if (click || rect)
            label = label.substr(label.find(':') + 1);
        if (!label.empty() && label.back() == '*') {
            label.pop_back();
            for (const std::string& drawn : ui.labels())
                if (drawn.compare(0, label.size(), label) == 0) {
                    label = drawn;
                    break;
                }
        }
        const DrawnItem* item = ui.find(label);
        if (!item) {
            std::fprintf(stderr, "no item labelled %s\n", argv[i]);
            missing++;
            continue;
        }
        if (click) {
            ui.click(label, draw);
            ui.frame(draw);
            // A click may ask the engine job for a command: later items see its end.
            settle(ui, app, draw);
            continue;
        }
        const ImRect r = ui.find(label)->rect;
        if (rect) {
            std::printf("%d %d %d %d\n", static_cast<int>(r.Min.x), static_cast<int>(r.Min.y),
                        static_cast<int>(r.Max.x), static_cast<int>(r.Max.y));
        } else {
            const ImVec2 centre = r.GetCenter();
            std::printf("%d %d\n", static_cast<int>(centre.x), static_cast<int>(centre.y));
        }
    }
    settle(ui, app, draw);  // nothing runs on while the simulated PC ends at exit
    return missing ? 1 : 0;
}
