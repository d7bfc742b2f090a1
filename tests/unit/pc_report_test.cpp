// "Copy report": the whole state of a seeded PC as plain text on the clipboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/pc_report.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "platform/clipboard.h"
#include "sim/sim_pc.h"
#include "text/unicode.h"

namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
const std::string CLASS_KEY = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
const char* const GAME = "D:\\Games\\THE FINALS";

// ASSERT_TRUE leaves only this helper, so after a refused write the test goes on and may fail
// again further down.
void set_hklm(const std::string& key, const std::string& name, const RegValue& value) {
    ASSERT_TRUE(write_value(RegRoot::HKLM, key, name, value).ok());
}

}  // namespace

TEST(PcReport, CopiesTheWholeStateOfTheSeededPcAsPlainText) {
    // There is no fixture here, so each test resets the simulation itself at both ends. A failed
    // ASSERT returns before the last reset, which makes this first one necessary.
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\Player\\AppData\\Roaming");
    // The clock is fixed because the report's first line prints it.
    sim::set_local_time(LocalTime{2026, 12, 15, 10, 0, 0});
    set_hklm("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CurrentBuildNumber", RegValue::Str("26100"));
    set_hklm("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "DisplayVersion", RegValue::Str("24H2"));
    set_hklm("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "UBR", RegValue::Dword(2605));
    // 120 is the current rate and 144 the best one at the same size, which gives "at 120 Hz (up to
    // 144 Hz)".
    sim::set_display(DisplayMode{2560, 1440, 120}, {{2560, 1440, 60}, {2560, 1440, 144}});
    set_hklm(CLASS_KEY + "\\0000", "DriverDesc", RegValue::Str("NVIDIA GeForce RTX 4070"));
    set_hklm(CLASS_KEY + "\\0000", "DriverVersion", RegValue::Str("32.0.15.6094"));
    // Stored as month-day-year, so the report must say 2026-01-10 and not the first of October.
    set_hklm(CLASS_KEY + "\\0000", "DriverDate", RegValue::Str("1-10-2026"));
    set_hklm("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
             RegValue::Str("AMD Ryzen 7 7800X3D 8-Core Processor"));
    sim::set_logical_processors(16);
    sim::set_installed_memory(32 * GIB);
    // The product is a double, and the cast cuts it to whole bytes. 120.4 of 931 is 12.93 percent,
    // which the report rounds to 120 GB and 13 %.
    sim::set_disk('C', DiskBytes{static_cast<std::uint64_t>(120.4 * GIB), 931 * GIB});
    sim::set_disk('D', DiskBytes{300 * GIB, 1000 * GIB});
    PowershellConfig probe;
    probe.media = {{'C', "SSD"}, {'D', "HDD"}};
    sim::set_powershell_config(probe);
    sim::add_file(std::string(GAME) + "\\Discovery.exe");
    set_hklm("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850", "InstallLocation",
             RegValue::Str(GAME));
    set_hklm("SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State", "UEFISecureBootEnabled", RegValue::Dword(1));
    // This makes one requirement fail while Secure Boot above is on, so the report is checked for
    // both wordings, "NOT met" and "met".
    sim::set_code_integrity(0x3);  // test signing on, Memory Integrity not running
    sim::set_kernel_debugger(false);
    // Game Mode already on before Zintra Boost; the mouse off, then switched by the program below.
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(1)).ok());

    HeadlessUi ui(ImVec2(1000.0f, 3000.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    // The drive types come from the probe. It has to be finished before the report is copied, as
    // the expected lines say SSD and HDD.
    finish_probe(app);
    // Tweaks are looked up by id, so the test does not depend on their order in the catalog.
    // value() throws if the id is not there.
    const size_t mouse = tweak_index(app.tweaks.engine.catalog, "mouse_accel_off").value();
    switch_tweak(app, mouse, true);
    finish_engine_commands(ui, app);
    // Refused only after the mouse switch is finished, or that one would fail too. The history
    // then holds one change that worked and one that failed.
    sim::refuse_settings_writes(true);
    switch_tweak(app, tweak_index(app.tweaks.engine.catalog, "animations_off").value(), true);
    finish_engine_commands(ui, app);

    // Goes through the button and not straight to pc_report_text, so the clipboard and the status
    // line are tested as well.
    ASSERT_TRUE(ui.click("Copy report", [&] { update(app, ui.fonts()); }));
    const std::optional<std::u16string> clipboard = clipboard_units();
    ASSERT_TRUE(clipboard.has_value());
    // The clipboard holds UTF-16 and the expected texts are UTF-8, so the report is converted
    // once, before all comparisons.
    const std::string report = utf16_to_utf8_lossy(*clipboard);
    EXPECT_EQ(app.status->text, "Report copied to the clipboard");

    const std::string head =
        "Zintra Boost 0.10.0 report, 2026-12-15 10:00:00\n"
        "\n"
        "PC\n"
        "  Windows: Windows 11 24H2 (build 26100.2605)\n"
        "  CPU: AMD Ryzen 7 7800X3D 8-Core Processor, 16 threads\n"
        "  Memory: 32 GB RAM\n"
        "  Power: plugged in\n"
        "  Main monitor: 2560x1440 at 120 Hz (up to 144 Hz)\n"
        "  Graphics: NVIDIA GeForce RTX 4070, driver 32.0.15.6094 from 2026-01-10\n"
        "  Page file: on\n"
        "  Drive C: (Windows drive): SSD, 120 GB free of 931 GB (13 %)\n"
        "  Drive D: (THE FINALS drive): HDD, 300 GB free of 1000 GB (30 %)\n"
        "  THE FINALS: D:\\Games\\THE FINALS\n"
        "\n"
        "THE FINALS ready?\n";
    // Compares only the beginning; the sections after it are searched for single lines. If the
    // report is shorter than head, substr returns what there is and the comparison fails with both
    // texts shown.
    EXPECT_EQ(report.substr(0, head.size()), head);
    // The readiness: each requirement with whether it is met.
    EXPECT_NE(report.find("Driver signature enforcement: NOT met"), std::string::npos) << report;
    // The line break after "met" proves that nothing follows it. The search for the unmet
    // requirement above leaves the end open.
    EXPECT_NE(report.find("Secure Boot: met\n"), std::string::npos) << report;
    // Every tweak with its state and whether the program changed it.
    EXPECT_NE(report.find("\nTweaks\n  Game Mode: on, not changed by Zintra Boost\n"), std::string::npos) << report;
    // Both tweaks are on, but only the mouse was switched by the program. Game Mode was on before
    // and must not be claimed as the program's change.
    EXPECT_NE(report.find("  Mouse acceleration off (Enhance pointer precision): on, changed by Zintra Boost (its "
                          "old value is backed up)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  Hibernation off (frees disk space): off, not changed by Zintra Boost\n"), std::string::npos)
        << report;
    const size_t tweaks = report.find("\nTweaks\n");
    const std::string tweak_lines = report.substr(tweaks, report.find("\nLast ") - tweaks);
    // The cut starts at the line break before the heading and stops before the one in front of
    // "Last". That gives one break before the heading, one after it and one for each tweak: 2 + 22
    // = 24.
    EXPECT_EQ(std::count(tweak_lines.begin(), tweak_lines.end(), '\n'), 2 + 22) << "a line for each of the 22 tweaks";
    // The history, newest first: the failed switch, then the mouse.
    const size_t history = report.find("\nLast 2 changes, newest first\n");
    ASSERT_NE(history, std::string::npos) << report;
    // The tweak names also stand in the Tweaks section, so the search is limited to the history.
    // Otherwise the positions compared below could be those of the wrong lines.
    const std::string events = report.substr(history);
    const size_t failed = events.find("Windows animations off");
    const size_t mouse_line =
        events.find("Mouse acceleration off (Enhance pointer precision), switched on, MouseSpeed: not set -> \"0\"");
    ASSERT_NE(failed, std::string::npos) << events;
    ASSERT_NE(mouse_line, std::string::npos) << events;
    // A smaller position is higher up in the text, so the later, failed switch comes first.
    EXPECT_LT(failed, mouse_line);
    // A failed change is still written with the values it was meant to go between, followed by the
    // reason.
    EXPECT_NE(events.find("Windows animations off, switched on, Window animations (client area, minimize and maximize): "
                          "on, on -> off, off, failed: Windows refused the animation change"),
              std::string::npos)
        << events;
    sim::reset();
}

// The report writes each fact as the Overview does: the same rounding and words, and what Windows
// did not give as unknown, never as a gap or a number it did not report.
TEST(PcReport, WritesTheFactsInTheOverviewsWords) {
    sim::reset();
    HeadlessUi ui;
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    // The facts are set by hand after the app is made, so the wording is tested without depending
    // on what the readers found.
    app.pc_facts.windows_version = "Windows 10 22H2 (build 19045)";
    app.pc_facts.facts.monitor = MonitorInfo{0, 0, 1920, 1080};  // Windows' "hardware default" rate
    // The first adapter has a date but no version, the second has neither. They must read "driver
    // from 2027-01-04" and "driver unknown", with no gap where the version would stand.
    app.pc_facts.facts.gpus = {GpuInfo{"Radeon 780M", "", DriverDate{2027, 1, 4}},
                               GpuInfo{"Arc A380", "", std::nullopt}};
    // A half goes to the even neighbour: 120.5 becomes 120, while the 23.5 of memory below becomes
    // 24. 930.6 becomes 931, and the share of 12.95 percent becomes 13.
    app.pc_facts.facts.disks = {DiskInfo{"", "Windows drive", 120.5, 930.6, 'C'}};
    LiveReadings live;
    live.ram_gb = 23.5;
    const std::string report = pc_report_text(app, live, "2027-01-04 10:00:00");
    // Each line is searched for on its own, so their order is not checked here. The closing line
    // break makes sure that nothing more follows on the line.
    for (const char* line : {"  Memory: 24 GB RAM\n", "  Main monitor: 1920x1080 at an unknown refresh rate\n",
                             "  Graphics: Radeon 780M, driver from 2027-01-04\n", "  Graphics: Arc A380, driver unknown\n",
                             "  Drive C: (Windows drive): type unknown, 120 GB free of 931 GB (13 %)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << report;
    sim::reset();
}

// A tweak's line tells what the window's rows tell: a change that waits for a restart, and a
// setting that came with the program's power plan.
TEST(PcReport, TweakLinesSayWhatWaitsForARestartAndWhatCameWithOurPlan) {
    sim::reset();
    HeadlessUi ui;
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    // Each switch is finished before the next one starts. The power mode expected below is never
    // switched here: it comes on with the plan, which is why its line names the plan and no
    // backup.
    for (const char* id : {"power_throttling_off", "power_plan"}) {
        switch_tweak(app, tweak_index(app.tweaks.engine.catalog, id).value(), true);
        finish_engine_commands(ui, app);
    }
    const std::string report = pc_report_text(app, LiveReadings{}, "2027-01-04 10:00:00");
    for (const char* line :
         {"  Power throttling off: on after a restart, changed by Zintra Boost (its old value is backed up)\n",
          "  Windows power mode: Best performance: on, changed by Zintra Boost with its power plan\n"})
        EXPECT_NE(report.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << report;
    sim::reset();
}

// Only the newest 20 events go into the report.
TEST(PcReport, KeepsTheNewestTwentyEvents) {
    sim::reset();
    HeadlessUi ui;
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    // The events are added straight to the history, oldest first, without running the engine. The
    // extra zero gives the seconds two digits, so that "09:30:05" can be searched for as text.
    for (int i = 1; i <= 25; i++)
        app.history.push_back(HistoryEvent{"2026-12-15 09:30:" + std::string(i < 10 ? "0" : "") + std::to_string(i),
                                           HISTORY_WINDOW, "Switch", "game_mode", "Game Mode", "off -> on", true, ""});
    const std::string report = pc_report_text(app, LiveReadings{}, "2026-12-15 10:00:00");
    // The heading gives the number of events shown, 20, and not the 25 that are stored.
    const size_t history = report.find("Last 20 changes, newest first\n");
    ASSERT_NE(history, std::string::npos) << report;
    const std::string events = report.substr(history);
    EXPECT_NE(events.find("2026-12-15 09:30:25"), std::string::npos);
    // The newest 20 of 25 are numbers 25 down to 6, so 06 is the last one in and 05 the first one
    // out.
    EXPECT_NE(events.find("2026-12-15 09:30:06"), std::string::npos);
    EXPECT_EQ(events.find("2026-12-15 09:30:05"), std::string::npos);
    // The history is stored oldest first and written the other way round, so 25 must come before
    // 24.
    EXPECT_LT(events.find("09:30:25"), events.find("09:30:24"));
    sim::reset();
}
