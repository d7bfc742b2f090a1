// The Overview tab drawn from the real application state on the simulated PC: a rich PC, an
// empty one, one with everything optimized, and what its buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"
#include "ui/overview_page.h"

namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
const std::string CLASS_KEY = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
const char* const HKCU_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const APPROVED_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
const char* const GAME = "D:\\Games\\THE FINALS";

// Texts of the page, as the page gives them.
const char* const READ_ONLY = "Read only: these are checked, never changed.";
const char* const DRIVER_DETAIL =
    "- Update it from NVIDIA / AMD / Intel: new drivers often fix THE FINALS stutters and crashes";
const char* const MI_OFF_DETAIL =
    "- Embark's help page (Feb 2026) lists it as required: THE FINALS may not start (System Integrity Violation) "
    "unless it is on. If you ever get a TFAV024/027 error, turn it on in Core isolation";
const char* const PAGE_FILE_DETAIL = "- Unreal Engine games can crash without it: set it back to \"Automatically "
                                     "manage\" in System > Advanced > Performance > Virtual memory";
const char* const RAM_FIX_DETAIL = "- below THE FINALS' 12 GB minimum: expect stutters, more RAM is the biggest upgrade";
const char* const SECURE_BOOT = "Secure Boot on (required if your PC supports it)";
const char* const NO_GAME = "Game not found: paste its folder in THE FINALS tab";

// The page's own fills.
constexpr ImU32 BAR_FILL_C = IM_COL32(0, 140, 60, 255);
constexpr ImU32 OPTIMIZE_REST_FILL_C = IM_COL32(0, 110, 50, 255);
using drawn::has_colour;

size_t count_if_off_and_recommended(const AppState& app) {
    const TweakEngine& engine = app.tweaks.engine;
    size_t count = 0;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        if (engine.states[i] == TweakState::Off && engine.catalog[i].recommended)
            count++;
    return count;
}

class OverviewTab : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_local_time(LocalTime{2026, 12, 15, 10, 0, 0});
    }
    void TearDown() override { sim::reset(); }

    static void set_hklm(const std::string& key, const std::string& name, const RegValue& value) {
        ASSERT_TRUE(write_value(RegRoot::HKLM, key, name, value).ok());
    }
    AppState make_app() { return make_test_app(ui_, redraw_); }
    void frame(AppState& app) {
        ui_.frame([&] { update(app, ui_.fonts()); });
    }
    bool click(AppState& app, const std::string& label) {
        return ui_.click(label, [&] { update(app, ui_.fonts()); });
    }
    // The labels drawn from `first` to the end of the page.
    std::vector<std::string> from(const std::string& first) const {
        std::vector<std::string> labels = ui_.labels();
        auto start = std::find(labels.begin(), labels.end(), first);
        std::vector<std::string> shown(start, labels.end());
        // The footer is drawn before the central panel; what follows the page is not part of it.
        return shown;
    }
    // The first label after `label` that is not the "Optional" tag; "" when there is none.
    std::string text_after(const std::string& label) const {
        const std::vector<std::string> labels = ui_.labels();
        auto at = std::find(labels.begin(), labels.end(), label);
        while (at != labels.end() && ++at != labels.end())
            if (*at != "Optional")
                return *at;
        return "";
    }
    bool shows_text_starting(const std::string& start) const {
        for (const std::string& label : ui_.labels())
            if (label.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }

    HeadlessUi ui_{ImVec2(1000.0f, 3000.0f)};
    std::shared_ptr<RedrawSignal> redraw_ = std::make_shared<RedrawSignal>();
};

}  // namespace

// Every check row of a PC with something to say about each: a full Windows drive, the game on a
// hard disk, a monitor below its best rate, an old driver, an X3D CPU on battery, too little RAM,
// no page file, and none of the anti-cheat requirements met.
TEST_F(OverviewTab, RichPc) {
    sim::set_display(DisplayMode{2560, 1440, 120}, {{2560, 1440, 60}, {2560, 1440, 144}, {1920, 1080, 240}});
    set_hklm(CLASS_KEY + "\\0000", "DriverDesc", RegValue::Str("NVIDIA GeForce RTX 4070"));
    set_hklm(CLASS_KEY + "\\0000", "DriverVersion", RegValue::Str("32.0.15.6094"));
    set_hklm(CLASS_KEY + "\\0000", "DriverDate", RegValue::Str("1-10-2026"));
    set_hklm(CLASS_KEY + "\\0001", "DriverDesc", RegValue::Str("AMD Radeon(TM) Graphics"));
    set_hklm("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
             RegValue::Str("AMD Ryzen 9 7950X3D 16-Core Processor"));
    sim::set_logical_processors(32);
    sim::set_power_status(PowerStatus{0, 1});
    sim::set_installed_memory(static_cast<std::uint64_t>(7.9 * GIB));
    set_hklm("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", "PagingFiles",
             RegValue::Bin({0, 0, 0, 0}));  // present but empty: switched off
    sim::set_disk('C', DiskBytes{static_cast<std::uint64_t>(120.4 * GIB), 931 * GIB});
    sim::set_disk('D', DiskBytes{300 * GIB, 1000 * GIB});
    PowershellConfig probe;
    probe.media = {{'C', "SSD"}, {'D', "HDD"}};
    sim::set_powershell_config(probe);
    sim::add_file(std::string(GAME) + "\\Discovery.exe");
    set_hklm("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850", "InstallLocation",
             RegValue::Str(GAME));
    set_hklm("SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State", "UEFISecureBootEnabled", RegValue::Dword(0));
    sim::set_code_integrity(0x3);  // test signing, no HVCI
    sim::set_kernel_debugger(true);
    ASSERT_TRUE(write_value(RegRoot::HKCU, HKCU_RUN, "Discord", RegValue::Str("Update.exe --processStart")).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, HKCU_RUN, "OneDrive", RegValue::Str("OneDrive.exe /background")).ok());
    sim::set_raw_value(RegRoot::HKCU, APPROVED_RUN, "OneDrive", REG_TYPE_BINARY, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    AppState app = make_app();
    frame(app);

    EXPECT_EQ(from("PC checks"), (std::vector<std::string>{
        "PC checks", READ_ONLY,
        "LOW", "Windows drive C: 120 GB free of 931 GB (13 %) - SSD",
        "- getting low: keep at least 50 GB and 15 % free",
        "OK", "THE FINALS drive D: 300 GB free of 1000 GB (30 %) - HDD", "- plenty of room",
        "FIX", "THE FINALS is on a hard disk (HDD)",
        "- Unreal Engine 5 streams the map while you play: move the game to an SSD for fewer stutters",
        "FIX", "Main monitor runs at 120 Hz, but it supports 144 Hz at 2560x1440",
        "- Set it to the highest value in Windows Display settings (Advanced display)", "Open display settings",
        "FIX", "NVIDIA GeForce RTX 4070: driver 32.0.15.6094 from 2026-01-10 (11 months old)", DRIVER_DETAIL,
        "N/A", "AMD Radeon(TM) Graphics: driver unknown", DRIVER_DETAIL,
        "LOW", "AMD Ryzen 9 7950X3D 16-Core Processor (32 threads)",
        "- dual-chiplet X3D: keep the Balanced plan, Game Mode on and AMD's chipset driver installed (it moves games "
        "to the cache cores). Zintra Boost skips the tweaks that would get in the way",
        "FIX", "Laptop is running on battery",
        "- plug it in: on battery Windows and the CPU limit performance a lot, and the plugged-in tweaks don't apply",
        "FIX", "8 GB RAM", RAM_FIX_DETAIL,
        "FIX", "Page file is switched OFF", PAGE_FILE_DETAIL,
        "THE FINALS ready?",
        "LOW", "Memory Integrity is off", MI_OFF_DETAIL, "Open Core isolation",
        "FIX", "Driver test-signing mode is ON",
        "- the Elytra anti-cheat needs it off: run \"bcdedit /set testsigning off\" as admin and restart",
        "FIX", "Kernel debugging is ON",
        "- the Elytra anti-cheat needs it off: run \"bcdedit /debug off\" as admin and restart",
        "FIX", SECURE_BOOT,
        "OK", "Game found: D:\\Games\\THE FINALS",
        "   1 apps start with Windows", "Manage startup apps"}));

    // The badges in their colours.
    const std::pair<const char*, ImU32> badges[] = {{"OK", drawn::GREEN}, {"LOW", drawn::AMBER}, {"FIX", drawn::RED}, {"N/A", drawn::GREY}};
    for (const auto& [badge, colour] : badges)
        EXPECT_EQ(ui_.colours_of(badge), std::vector<ImU32>{colour}) << badge;

    // The two buttons open their settings pages; the page stays on the Overview.
    ASSERT_TRUE(click(app, "Open display settings"));
    ASSERT_TRUE(click(app, "Open Core isolation"));
    EXPECT_EQ(sim::opened_targets(),
              (std::vector<std::string>{"ms-settings:display-advanced", "windowsdefender://coreisolation"}));
    EXPECT_EQ(app.selected_tab, Tab::Overview);
}

// A PC that answers nothing: no monitor, no adapters, no drives, no CPU name, no memory size, and
// the kernel query fails. Only the rows that always show are left.
TEST_F(OverviewTab, EmptyPc) {
    sim::set_display(std::nullopt, {});
    sim::set_disk('C', std::nullopt);
    sim::set_installed_memory(std::nullopt);
    sim::set_code_integrity(std::nullopt);
    sim::set_kernel_debugger(std::nullopt);
    AppState app = make_app();
    frame(app);

    EXPECT_EQ(from("PC checks"), (std::vector<std::string>{
        "PC checks", READ_ONLY,
        "FIX", "0 GB RAM", RAM_FIX_DETAIL,
        "OK", "Page file is on",
        "THE FINALS ready?",
        "LOW", "Memory Integrity is off", MI_OFF_DETAIL, "Open Core isolation",
        "N/A", SECURE_BOOT,
        "FIX", NO_GAME,
        "   0 apps start with Windows", "Manage startup apps"}));
}

// The upper half from the engine's states: tiles, bar, the button's count and the groups.
TEST_F(OverviewTab, TilesBarAndGroups) {
    AppState app = make_app();
    TweakEngine& engine = app.tweaks.engine;
    const size_t n = engine.catalog.size();
    std::fill(engine.states.begin(), engine.states.end(), TweakState::Active);
    engine.states[0] = TweakState::PendingRestart;
    engine.states[1] = TweakState::NotAvailable;
    size_t optional = n;
    for (size_t i = 2; i < n && optional == n; i++)
        if (!engine.catalog[i].recommended)
            optional = i;
    ASSERT_LT(optional, n);
    engine.states[optional] = TweakState::Off;
    frame(app);

    const std::string active = std::to_string(n - 3);
    const std::vector<std::string> top = from("System check");
    ASSERT_GE(top.size(), 19u);
    EXPECT_EQ(std::vector<std::string>(top.begin() + 2, top.begin() + 19), (std::vector<std::string>{
        active, "already optimized", "before Zintra Boost / by you",
        "0", "optimized by Zintra Boost", "old values backed up",
        "1", "waiting for restart", "already switched on",
        "1", "can be optimized", "see below",
        active + " of " + std::to_string(n - 1) + " Windows gaming settings active",
        "Optimize the rest (0)", "Scan again", "Copy report",
        "\"Optimize the rest\" only touches settings that are really off. Anything already active or waiting for a "
        "restart is left alone, so you never restart for nothing."}));
    EXPECT_TRUE(ui_.shows("Waiting for restart (1)"));
    EXPECT_TRUE(ui_.shows("Can be optimized (1)"));
    EXPECT_TRUE(ui_.shows("Already optimized before Zintra Boost (" + active + ")"));
    EXPECT_FALSE(shows_text_starting("Optimized by Zintra Boost ("));
    EXPECT_TRUE(ui_.shows("Not available on this PC (1)"));
    EXPECT_TRUE(ui_.shows("Optional"));

    // Tiles and headings in their colours: the first "1" is the waiting tile, "0" the one of ours.
    const std::pair<std::string, ImU32> coloured[] = {
        {active, drawn::GREEN}, {"0", drawn::BLUE}, {"1", drawn::AMBER},
        {"Waiting for restart (1)", drawn::AMBER}, {"Can be optimized (1)", drawn::AMBER},
        {"Already optimized before Zintra Boost (" + active + ")", drawn::GREEN}, {"Not available on this PC (1)", drawn::GREY},
        {"System check", drawn::GREEN}, {"PC checks", drawn::GREEN}, {"THE FINALS ready?", drawn::GREEN},
    };
    for (const auto& [text, colour] : coloured)
        EXPECT_EQ(ui_.colours_of(text), std::vector<ImU32>{colour}) << text;
    EXPECT_TRUE(has_colour(ui_.colours_of(active + " of " + std::to_string(n - 1) + " Windows gaming settings active"),
                           BAR_FILL_C));

    // Nothing recommended is off: the button is disabled, a click starts nothing.
    ASSERT_TRUE(click(app, "Optimize the rest (0)"));
    EXPECT_FALSE(app.changes.commands.in_flight());
    EXPECT_FALSE(app.status);

    // "Optimize" switches that one tweak on; it leaves the group.
    ASSERT_TRUE(click(app, "Optimize"));
    finish_engine_commands(ui_, app);
    EXPECT_NE(app.tweaks.engine.states[optional], TweakState::Off);
    frame(app);
    EXPECT_FALSE(shows_text_starting("Can be optimized ("));
    EXPECT_TRUE(shows_text_starting("Optimized by Zintra Boost (1)"));
}

// "Optimize the rest" runs the Boost tab's bulk job and ends with its summary.
TEST_F(OverviewTab, OptimizeTheRestRunsTheBulkJob) {
    sim::add_file(std::string(GAME) + "\\Discovery.exe");  // the per-game tweaks need the game
    set_hklm("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850", "InstallLocation",
             RegValue::Str(GAME));
    AppState app = make_app();
    frame(app);
    const size_t before = count_if_off_and_recommended(app);
    ASSERT_GT(before, 0u);
    EXPECT_TRUE(has_colour(ui_.colours_of("Optimize the rest (" + std::to_string(before) + ")"), OPTIMIZE_REST_FILL_C));
    ASSERT_TRUE(click(app, "Optimize the rest (" + std::to_string(before) + ")"));
    ASSERT_TRUE(app.changes.commands.in_flight() || app.status);
    for (int i = 0; i < 4000 && app.changes.commands.in_flight(); i++) {
        frame(app);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frame(app);
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "All recommended tweaks are on. Your old settings are backed up.");
    EXPECT_TRUE(ui_.shows("Optimize the rest (0)"));
    EXPECT_EQ(sim::status_trace().back(), "All recommended tweaks are on. Your old settings are backed up.");
}

// "Scan again" reads tweaks, readiness, startup list and PC facts again, ends with "Scan finished",
// and starts no second probe while one runs; the drive types follow when the probe reports.
TEST_F(OverviewTab, ScanAgainReplacesEverythingAndStartsNoSecondProbe) {
    AppState app = make_app();
    frame(app);
    ASSERT_TRUE(ui_.shows("   0 apps start with Windows"));
    ASSERT_TRUE(ui_.shows("Windows drive C: 200 GB free of 500 GB (40 %)"));

    std::atomic<bool> held{true};
    std::atomic<int> probes{0};
    sim::set_tool("powershell", [&](const std::vector<std::string>& args) {
        std::string script;
        for (const std::string& arg : args)
            script += arg;
        if (script.find("Get-Partition") == std::string::npos)
            return CommandOutput{};
        probes++;
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return CommandOutput{0, "mediaC=SSD\r\n", ""};
    });
    ASSERT_TRUE(write_value(RegRoot::HKCU, HKCU_RUN, "Discord", RegValue::Str("Update.exe")).ok());
    sim::set_disk('C', DiskBytes{40 * GIB, 500 * GIB});
    set_hklm("SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State", "UEFISecureBootEnabled", RegValue::Dword(1));
    const size_t off_before = count_if_off_and_recommended(app);
    app.tweaks.engine.states.assign(app.tweaks.engine.states.size(), TweakState::NotAvailable);

    ASSERT_TRUE(click(app, "Scan again"));
    for (int i = 0; i < 2000 && probes == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    finish_engine_commands(ui_, app);
    ASSERT_TRUE(click(app, "Scan again"));
    finish_engine_commands(ui_, app);
    frame(app);
    EXPECT_EQ(probes, 1) << "a running probe is not started twice";
    EXPECT_TRUE(ui_.shows("   1 apps start with Windows"));
    EXPECT_TRUE(ui_.shows("Windows drive C: 40 GB free of 500 GB (8 %) - checking drive type..."));
    EXPECT_EQ(count_if_off_and_recommended(app), off_before) << "the states were detected again";
    EXPECT_EQ(app.pc_facts.readiness.secure_boot, TriState::On);
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Scan finished");
    EXPECT_TRUE(app.status->ok);

    held = false;
    finish_probe(app);
    frame(app);
    EXPECT_TRUE(ui_.shows("Windows drive C: 40 GB free of 500 GB (8 %) - SSD"));
    EXPECT_EQ(probes, 1);
}

// "Manage startup apps" only selects the tab: the list is not read again.
TEST_F(OverviewTab, ManageStartupAppsOnlySelectsTheTab) {
    AppState app = make_app();
    frame(app);
    ASSERT_TRUE(write_value(RegRoot::HKCU, HKCU_RUN, "Discord", RegValue::Str("Update.exe")).ok());
    ASSERT_TRUE(click(app, "Manage startup apps"));
    EXPECT_EQ(app.selected_tab, Tab::StartupApps);
    EXPECT_TRUE(app.startup.entries.empty());
}

// The kernel gives no answer on Memory Integrity: the probe's answer fills it in once it arrives.
// The restart notice points at the "Waiting for restart" group, so the group holds all it stands
// for: a change of ours that Windows already reads as on, and Memory Integrity waiting for a start.
TEST_F(OverviewTab, WaitingForRestartHoldsWhatTheRestartNoticeStandsFor) {
    const char* notice = "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).";
    const char* pending = "Switched on, becomes active after your next restart (no need to switch it on again)";
    {
        AppState app = make_app();
        frame(app);
        EXPECT_FALSE(ui_.shows(notice));
        const size_t throttling = tweak_index(app.tweaks.engine.catalog, "power_throttling_off").value();
        switch_tweak(app, throttling, true);
        finish_engine_commands(ui_, app);
        ASSERT_EQ(app.tweaks.engine.states[throttling], TweakState::Active);  // the value reads on already
        frame(app);
        EXPECT_TRUE(ui_.shows(notice));
        EXPECT_EQ(text_after("Waiting for restart (1)"), "Power throttling off");
        EXPECT_EQ(text_after("Power throttling off"), pending);
        EXPECT_EQ(text_after("1"), "waiting for restart");  // the tile counts it too
        EXPECT_FALSE(shows_text_starting("Optimized by Zintra Boost (")) << "each tweak in one group";
    }
    set_hklm("SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity", "Enabled",
             RegValue::Dword(1));  // switched on; the kernel says it is not running
    AppState app = make_app();
    frame(app);
    EXPECT_TRUE(ui_.shows(notice));
    EXPECT_EQ(text_after("Waiting for restart (1)"), "Memory Integrity (Core isolation)");
    EXPECT_EQ(text_after("Memory Integrity (Core isolation)"), pending);
}

// A setting that our switch to the Ultimate Performance plan made so is ours: never "changed
// outside", on the Overview or the Boost tab.
TEST_F(OverviewTab, PowerModeThatCameWithOurPlanIsOurs) {
    const char* came_with_plan = "Optimized by Zintra Boost (it came with its Ultimate Performance power plan)";
    const char* title = "Windows power mode: Best performance";
    AppState app = make_app();
    frame(app);
    const std::vector<Tweak>& catalog = app.tweaks.engine.catalog;
    const size_t mode = tweak_index(catalog, "power_mode_best").value();
    ASSERT_EQ(app.tweaks.engine.states[mode], TweakState::Off);
    switch_tweak(app, tweak_index(catalog, "power_plan").value(), true);
    finish_engine_commands(ui_, app);
    ASSERT_EQ(app.tweaks.engine.states[mode], TweakState::Active);  // the plan runs the CPU at full speed
    frame(app);
    EXPECT_FALSE(ui_.shows("Already optimized (changed outside Zintra Boost)"));
    EXPECT_EQ(text_after(title), came_with_plan);
    std::string filed_under;
    for (const OverviewGroup& group : overview_page(app, LiveReadings{}, 0.0).groups)
        for (const OverviewEntry& row : group.entries)
            if (row.entry.title == title)
                filed_under = group.heading;
    EXPECT_EQ(filed_under.rfind("Optimized by Zintra Boost (", 0), 0u) << filed_under;
    ASSERT_TRUE(click(app, "Boost"));
    frame(app);
    EXPECT_TRUE(ui_.shows(came_with_plan));
    EXPECT_FALSE(ui_.shows("Already optimized (changed outside Zintra Boost)"));
}

TEST_F(OverviewTab, MemoryIntegrityRunningFromTheProbe) {
    sim::set_code_integrity(std::nullopt);
    PowershellConfig probe;
    probe.hvci_running = true;
    sim::set_powershell_config(probe);
    AppState app = make_app();
    frame(app);
    const std::vector<std::string> ready = from("THE FINALS ready?");
    ASSERT_GE(ready.size(), 3u);
    EXPECT_EQ(ready[1], "OK");
    EXPECT_EQ(ready[2], "Memory Integrity running");
}
