// The catalog's data, written out here a second time by hand: a changed word, number or flag in
// catalog.cpp must show up as a difference to this table.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tweaks/catalog.h"
#include "tweaks/engine.h"

namespace {

// Compares what catalog() returns with a second, hand-written copy of the same data, field by
// field. TWEAKS and DESCRIPTIONS are matched to the catalog by position, so order is checked along
// with content. Registry targets and power settings sit in tables of their own, because a tweak
// may have several targets or none, and the tests walk the catalog to line those rows up. The
// remaining tests pin headings, badge labels, enumerator numbers and the id constants. The tests
// share nothing but these constant tables, so they can run in any order; adding, removing or
// moving a tweak means changing the matching tables at the same position.
struct TweakRow {
    const char* id;
    const char* title;
    TweakGroup group;
    Impact impact;
    bool restart;
    bool recommended;
    TweakKind kind;
};

using G = TweakGroup;
using I = Impact;
using K = TweakKind;

// In catalog order.
const TweakRow TWEAKS[] = {
    {"game_mode", "Game Mode", G::GamingGraphics, I::Medium, false, true, K::Registry},
    {"hags", "Hardware-accelerated GPU scheduling", G::GamingGraphics, I::Medium, true, true, K::Registry},
    {"game_dvr_off", "Game Bar recording off (Game DVR)", G::GamingGraphics, I::Medium, false, true, K::Registry},
    {"finals_gpu", "THE FINALS on the high-performance GPU", G::GamingGraphics, I::Medium, false, true, K::GpuPreference},
    {"defender_exclusion", "THE FINALS + anti-cheat excluded from Defender scans", G::GamingGraphics, I::Medium, false,
     true, K::DefenderExclusion},
    {"windowed_opt", "Optimizations for windowed games", G::GamingGraphics, I::Small, false, true, K::DxSetting},
    {"power_plan", "Ultimate Performance power plan", G::PowerCpu, I::High, false, true, K::PowerPlan},
    {"power_mode_best", "Windows power mode: Best performance", G::PowerCpu, I::Medium, false, true, K::PowerMode},
    {"cpu_boost_aggressive", "CPU boost mode: Aggressive", G::PowerCpu, I::Medium, false, true, K::PowerSetting},
    {"cpu_epp_performance", "CPU energy preference: Performance", G::PowerCpu, I::Medium, false, true, K::PowerSetting},
    {"core_parking_off", "CPU core parking off", G::PowerCpu, I::Small, false, true, K::PowerSetting},
    {"power_throttling_off", "Power throttling off", G::PowerCpu, I::Small, true, true, K::Registry},
    {"usb_suspend_off", "USB selective suspend off (plugged in)", G::PowerCpu, I::Small, false, true, K::PowerSetting},
    {"pcie_aspm_off", "PCI Express power saving off (plugged in)", G::PowerCpu, I::Small, false, true, K::PowerSetting},
    {"mouse_accel_off", "Mouse acceleration off (Enhance pointer precision)", G::MouseKeyboard, I::Small, false, true,
     K::Registry},
    {"finals_priority", "THE FINALS: above-normal CPU priority", G::GamingGraphics, I::Small, false, false, K::Registry},
    {"access_shortcuts_off", "Sticky Keys / Filter Keys pop-up off", G::MouseKeyboard, I::Medium, false, true,
     K::AccessShortcuts},
    {"delivery_opt_off", "No Windows Update uploads to other PCs", G::Network, I::Medium, false, true, K::Registry},
    {"hibernate_off", "Hibernation off (frees disk space)", G::Storage, I::Medium, false, false, K::Hibernate},
    {"storage_sense", "Storage Sense on", G::Storage, I::Small, false, false, K::Registry},
    {"animations_off", "Windows animations off", G::DesktopLook, I::Small, false, false, K::Animations},
    {"transparency_off", "Transparency effects off", G::DesktopLook, I::Small, false, false, K::Registry},
};

// Descriptions, word for word.
const std::pair<const char*, const char*> DESCRIPTIONS[] = {
    {"game_mode",
     "Windows gives the game priority and pauses Windows Update installs and driver installs while you "
     "play."},
    {"hags",
     "Your graphics card manages its own memory and queue. Lower latency, needed for DLSS Frame "
     "Generation. Needs a restart."},
    {"game_dvr_off",
     "Turns off Xbox Game Bar captures, including \"record what happened\" (constant background "
     "recording of your last minutes). Saves GPU and disk work if it was on. Your own recorder (OBS, "
     "ShadowPlay) is not affected."},
    {"finals_gpu",
     "Tells Windows to always run THE FINALS on your strongest graphics card. Matters most on laptops "
     "with two GPUs. Harmless on desktops."},
    {"defender_exclusion",
     "Embark's own help page tells players to add THE FINALS and Easy Anti-Cheat to the antivirus "
     "exceptions. Windows Defender then stops scanning the game files while the game streams the map, "
     "which avoids stutter. Only these game folders; the rest of the PC stays protected. (Only works "
     "if Windows Defender is your antivirus.)"},
    {"windowed_opt",
     "Faster, lower-latency presentation for DirectX 11 games in borderless or windowed mode. THE "
     "FINALS runs on DirectX 12 by default, so this only matters if you launch it with -dx11, and for "
     "other games."},
    {"power_plan",
     "CPU always ready at full speed, no power-saving delays. Uses more power: on a laptop, only use "
     "it while plugged in. Turning it off switches back to your previous plan."},
    {"power_mode_best",
     "The power mode slider in Settings > System > Power. On the Balanced plan it makes the CPU boost "
     "faster and stay boosted. Counts as done if your power plan already runs the CPU at full speed. "
     "This is the recommended way for AMD X3D CPUs with two chiplets."},
    {"cpu_boost_aggressive",
     "Hidden Windows setting (Processor performance boost mode). Windows asks the CPU for its maximum "
     "boost clock instead of a moderate one, as soon as the game needs it. Doesn't overclock anything: "
     "the CPU stays inside its own limits. Plugged-in setting of your active plan only."},
    {"cpu_epp_performance",
     "Hidden Windows setting (energy performance preference, used by Intel Speed Shift and AMD CPPC). "
     "0 tells the CPU to favor speed over saving energy, so it raises its clock faster when a fight "
     "starts. Set for both core types on Intel CPUs with P- and E-cores. Plugged-in setting only."},
    {"core_parking_off",
     "Windows keeps all CPU cores awake instead of parking idle ones, so a sudden load (explosions, "
     "building collapses) never waits for a core to wake up. Plugged-in setting only. Skipped "
     "automatically on AMD X3D CPUs with two chiplets, which need core parking to keep games on the "
     "cache cores."},
    {"power_throttling_off",
     "Stops Windows from slowing down background apps on efficiency cores (Discord, voice chat, "
     "recording). Mostly matters on laptops and Intel 12th gen or newer. Restart recommended."},
    {"usb_suspend_off",
     "Windows stops putting idle USB devices to sleep, so your mouse, keyboard and headset never need "
     "a wake-up moment. Only changes the plugged-in setting of your active power plan; battery stays "
     "as it is."},
    {"pcie_aspm_off",
     "Keeps the link to your graphics card and NVMe SSD at full power instead of dropping into "
     "power-saving states between frames. Avoids small latency spikes. Only the plugged-in setting of "
     "your active power plan."},
    {"mouse_accel_off",
     "Same distance on your desk = same distance on screen, in menus and on the desktop. THE FINALS "
     "aims with raw input, so in-game aim was never affected."},
    {"finals_priority",
     "Windows starts THE FINALS (Discovery.exe, Discovery-d.exe, Discovery-e.exe) with \"above "
     "normal\" priority, so background apps can't steal CPU time from it. Windows sets this itself "
     "when the game starts (Image File Execution Options), no tool touches the running game. Optional: "
     "the gain is small on a PC without heavy background apps. Deliberately not \"High\" or "
     "\"Realtime\", which can starve audio, voice chat and mouse drivers and cause stutter."},
    {"access_shortcuts_off",
     "Pressing Shift 5 times (or holding right Shift / Num Lock) in a game no longer opens the Sticky "
     "Keys or Filter Keys window that throws you out of the game. The features themselves stay "
     "available in Settings > Accessibility."},
    {"delivery_opt_off",
     "If set to \"devices on the internet\", Windows uploads updates to other people's PCs, which uses "
     "your upload bandwidth and can raise your ping. The Windows default (local network only) is "
     "already fine. This turns peer uploads off completely. Updates still download normally."},
    {"hibernate_off",
     "Deletes hiberfil.sys, which takes up to 40 % of your RAM size on the Windows drive (e.g. 6 GB "
     "with 16 GB RAM). Also turns off Fast Startup, so every shutdown is a clean one. Only for "
     "desktops: on a laptop you lose Hibernate."},
    {"storage_sense",
     "Windows cleans temporary files by itself when the drive gets low. Windows' default also empties "
     "Recycle Bin items older than 30 days; you can change that in Settings > System > Storage > "
     "Storage Sense."},
    {"animations_off",
     "No window and menu animations: Alt+Tab and opening or minimizing windows feel instant. Purely "
     "visual, no effect on in-game FPS. Optional."},
    {"transparency_off",
     "Solid taskbar, Start menu and window backgrounds. Saves a little GPU work on the desktop, mostly "
     "noticeable on weaker graphics. Optional."},
};

// One row stands for one registry value, not one tweak, so an id repeats when its tweak has
// several targets: mouse_accel_off takes three rows.
struct TargetRow {
    const char* id;
    RegRoot root;
    // A plain pointer that owns nothing. A path put together at run time must therefore live in a
    // string that outlasts the table, as the PRIORITY_ strings do.
    const char* path;
    const char* name;
    // default_value and absent_as are separate columns because they can differ:
    // AutoGameModeEnabled has 0 as its default but 1 as absent_as, and PowerThrottlingOff pairs a
    // MISSING default with an absent_as of 0.
    RegValue want, default_value, absent_as;
};

// D and S keep the tables narrow and make the value type visible in the row. The type matters:
// MouseSpeed is expected as the string "0", while GameDVR_Enabled is expected as the number 0.
RegValue D(std::uint32_t n) { return RegValue::Dword(n); }
RegValue S(const char* s) { return RegValue::Str(s); }
// Not the same as D(0): the PowerThrottlingOff row uses both, one as default_value and the other
// as absent_as.
const RegValue MISSING = RegValue::Missing();

// Ends in a backslash so that an executable name can follow directly. It has to stay above the
// three strings below, since objects at namespace scope in one file are initialized in the order
// they are defined.
const std::string IFEO = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\";
// These three are named objects because TargetRow stores just the c_str() pointer. Building the
// path inside the row would leave it pointing into a temporary string that is gone once the table
// has been built.
const std::string PRIORITY_D = IFEO + "Discovery.exe\\PerfOptions";
const std::string PRIORITY_DD = IFEO + "Discovery-d.exe\\PerfOptions";
const std::string PRIORITY_DE = IFEO + "Discovery-e.exe\\PerfOptions";

// Every registry target, tweak by tweak, in the order they are applied, reverted and detected.
const std::vector<TargetRow>& registry_targets() {
    // Built on the first call, which comes from a running test, so MISSING and the PRIORITY_
    // strings are already initialized by then. Later calls return the same vector.
    static const std::vector<TargetRow> rows = {
        {"game_mode", RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", D(1), D(0), D(1)},
        {"game_mode", RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AllowAutoGameMode", D(1), D(0), D(1)},
        {"hags", RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "HwSchMode", D(2), D(1), D(1)},
        {"game_dvr_off", RegRoot::HKCU, "System\\GameConfigStore", "GameDVR_Enabled", D(0), D(1), D(1)},
        {"game_dvr_off", RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\GameDVR", "AppCaptureEnabled",
         D(0), D(1), D(1)},
        {"power_throttling_off", RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerThrottling",
         "PowerThrottlingOff", D(1), MISSING, D(0)},
        {"mouse_accel_off", RegRoot::HKCU, "Control Panel\\Mouse", "MouseSpeed", S("0"), S("1"), S("1")},
        {"mouse_accel_off", RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold1", S("0"), S("6"), S("6")},
        {"mouse_accel_off", RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold2", S("0"), S("10"), S("10")},
        {"finals_priority", RegRoot::HKLM, PRIORITY_D.c_str(), "CpuPriorityClass", D(6), MISSING, MISSING},
        {"finals_priority", RegRoot::HKLM, PRIORITY_DD.c_str(), "CpuPriorityClass", D(6), MISSING, MISSING},
        {"finals_priority", RegRoot::HKLM, PRIORITY_DE.c_str(), "CpuPriorityClass", D(6), MISSING, MISSING},
        {"delivery_opt_off", RegRoot::HKU,
         "S-1-5-20\\Software\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Settings", "DownloadMode", D(0),
         MISSING, D(1)},
        {"storage_sense", RegRoot::HKCU,
         "Software\\Microsoft\\Windows\\CurrentVersion\\StorageSense\\Parameters\\StoragePolicy", "01", D(1), D(0), D(0)},
        {"transparency_off", RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
         "EnableTransparency", D(0), D(1), D(1)},
    };
    return rows;
}

// Expected data for one tweak of kind PowerSetting. Unlike the registry rows, a tweak has a single
// row here, and want and default_value apply to the whole settings list.
struct PowerRow {
    const char* id;
    const char* subgroup;
    // A list because one tweak may drive two settings: cpu_epp_performance names two GUIDs that
    // share the wanted value 0 and the default 50.
    std::vector<std::string> settings;
    std::uint32_t want, default_value;
};

// The subgroup GUID shared by the three CPU rows; the USB and PCI Express rows spell out their
// own.
const char* const PROCESSOR = "54533251-82be-4824-96c1-47b60b740d00";

// Rows follow the order in which PowerSetting tweaks turn up in the catalog, with tweaks of other
// kinds left out. power_throttling_off stands between core_parking_off and usb_suspend_off in
// TWEAKS but is a Registry tweak, so it has no row here.
const std::vector<PowerRow>& power_settings() {
    static const std::vector<PowerRow> rows = {
        {"cpu_boost_aggressive", PROCESSOR, {"be337238-0d82-4146-a960-4f3749d470c7"}, 2, 1},
        {"cpu_epp_performance", PROCESSOR,
         {"36687f9e-e3a5-4dbf-b1dc-15eb381c6863", "36687f9e-e3a5-4dbf-b1dc-15eb381c6864"}, 0, 50},
        {"core_parking_off", PROCESSOR, {"0cc5b647-c1df-4637-891a-dec35c318583"}, 100, 10},
        {"usb_suspend_off", "2a737441-1930-4402-8d77-b2bebba308a3", {"48e6b7a6-50f5-4782-a5d4-53bb8f07e226"}, 0, 1},
        {"pcie_aspm_off", "501a4d13-42af-4429-9fd1-a8218c268e20", {"ee12f906-d277-404b-b6da-e5fa1a576df5"}, 0, 1},
    };
    return rows;
}

}  // namespace

// Walks the catalog and TWEAKS side by side by index. Swapping two tweaks in the catalog without
// swapping their rows therefore fails at both positions, even if no field was changed.
TEST(CatalogTable, EveryTweakHasItsTitleGroupBadgesFlagsAndKind) {
    const std::vector<Tweak> c = catalog();
    // Has to be an ASSERT: the loop below runs to c.size() but also indexes TWEAKS, which has 22
    // rows. With 23 tweaks in the catalog, carrying on would read past the end of the array at i =
    // 22.
    ASSERT_EQ(c.size(), std::size(TWEAKS));
    for (size_t i = 0; i < c.size(); i++) {
        const TweakRow& row = TWEAKS[i];
        // Adds the id to failure messages from this round of the loop. It is the id of the
        // expected row, so after a shift in the catalog the messages name the tweak that should
        // have been at this position.
        SCOPED_TRACE(row.id);
        EXPECT_EQ(c[i].id, row.id);
        EXPECT_EQ(c[i].title, row.title);
        EXPECT_EQ(c[i].group, row.group);
        EXPECT_EQ(c[i].impact, row.impact);
        EXPECT_EQ(c[i].needs_restart, row.restart);
        EXPECT_EQ(c[i].recommended, row.recommended);
        EXPECT_EQ(c[i].kind, row.kind);
    }
}

// Flattens the targets of the whole catalog into one list and compares it with the 15 expected
// rows by position. This checks both the order of tweaks and the order of targets within a tweak.
TEST(CatalogTable, RegistryTargetsInTheirOrder) {
    // Keeps the owning tweak's id beside a copy of its target, since the flat list would otherwise
    // lose which tweak a target came from.
    std::vector<std::pair<std::string, RegTarget>> actual;
    // Collects by the targets present, not by kind, so a target attached to a tweak of another
    // kind would also land in the list and upset the count or the order.
    for (const Tweak& t : catalog())
        for (const RegTarget& target : t.targets)
            actual.emplace_back(t.id, target);
    const std::vector<TargetRow>& rows = registry_targets();
    // Stops the test on a different count, because the loop runs over rows and indexes actual with
    // the same i; a shorter actual would be read out of range.
    ASSERT_EQ(actual.size(), rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        const TargetRow& row = rows[i];
        const RegTarget& target = actual[i].second;
        // The id alone would be ambiguous, so the value name is added, as in "game_mode
        // AllowAutoGameMode". The three finals_priority rows share both id and name; for those the
        // path comparison shows which one differs.
        SCOPED_TRACE(std::string(row.id) + " " + row.name);
        // Catches a target that moved to a neighbouring tweak: the total and the registry data
        // could stay the same while the owner changed.
        EXPECT_EQ(actual[i].first, row.id);
        EXPECT_EQ(target.root, row.root);
        EXPECT_EQ(target.path, row.path);
        EXPECT_EQ(target.name, row.name);
        EXPECT_EQ(target.want, row.want);
        EXPECT_EQ(target.default_value, row.default_value);
        EXPECT_EQ(target.absent_as, row.absent_as);
    }
}

// Picks the PowerSetting tweaks out of the catalog and consumes one expected row for each, then
// checks the one DirectX setting.
TEST(CatalogTable, PowerSettingsAndTheDirectXSetting) {
    const std::vector<Tweak> c = catalog();
    // Counts the rows used so far and doubles as the index of the next one. It can't be replaced
    // by the catalog position, because tweaks of other kinds are skipped.
    size_t checked = 0;
    for (const Tweak& t : c) {
        if (t.kind != TweakKind::PowerSetting)
            continue;
        // Guards the index on the next line. There are five rows, so a sixth PowerSetting tweak
        // arrives with checked at 5 and the test ends here instead of reading beyond the table.
        ASSERT_LT(checked, power_settings().size());
        const PowerRow& row = power_settings()[checked++];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(t.id, row.id);
        EXPECT_EQ(t.power.subgroup, row.subgroup);
        // Compares whole vectors, so the number of GUIDs and their order count as well as their
        // text.
        EXPECT_EQ(t.power.settings, row.settings);
        EXPECT_EQ(t.power.want, row.want);
        EXPECT_EQ(t.power.default_value, row.default_value);
    }
    // The opposite case to the ASSERT in the loop: if the catalog had just four PowerSetting
    // tweaks, the loop would end quietly with checked at 4, and this line reports the unused row.
    EXPECT_EQ(checked, power_settings().size());

    // Index 5 is the place of windowed_opt in TWEAKS. The id is asserted before the dx fields are
    // looked at, so after a reorder the test stops with a clear message rather than comparing
    // another tweak's fields.
    const Tweak& windowed = c[5];
    ASSERT_EQ(windowed.id, "windowed_opt");
    EXPECT_EQ(windowed.dx.name, "SwapEffectUpgradeEnable");
    // The wanted and default values are text, "1" and "0", unlike the numeric values of the power
    // settings.
    EXPECT_EQ(windowed.dx.want, "1");
    EXPECT_EQ(windowed.dx.default_value, "0");
}

// Pins the wording that group_heading and impact_label give for the six groups and three impact
// levels used in TWEAKS.
TEST(CatalogTable, GroupHeadingsAndImpactBadges) {
    const std::pair<TweakGroup, const char*> headings[] = {
        {G::GamingGraphics, "Gaming and graphics"}, {G::PowerCpu, "Power and CPU"},
        {G::MouseKeyboard, "Mouse and keyboard"},   {G::Network, "Network"},
        {G::Storage, "Storage"},                    {G::DesktopLook, "Desktop look (optional)"},
    };
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses, which may differ for equal text.
    for (const auto& [group, heading] : headings)
        EXPECT_STREQ(group_heading(group), heading);
    EXPECT_STREQ(impact_label(I::High), "High impact");
    EXPECT_STREQ(impact_label(I::Medium), "Medium impact");
    EXPECT_STREQ(impact_label(I::Small), "Small impact");
}

// Kept apart from the test of titles and flags so that the long texts don't crowd TWEAKS. Adjacent
// string literals are joined into one, so where a description is wrapped in the table has no
// effect on the comparison.
TEST(CatalogTable, DescriptionsWordForWord) {
    const std::vector<Tweak> c = catalog();
    // Protects DESCRIPTIONS[i] in the loop in the same way as the size check for TWEAKS.
    ASSERT_EQ(c.size(), std::size(DESCRIPTIONS));
    for (size_t i = 0; i < c.size(); i++) {
        // Checks that both lists are in step before the texts are compared; an id mismatch here
        // means a shifted row, not a changed wording.
        EXPECT_EQ(c[i].id, DESCRIPTIONS[i].first);
        EXPECT_EQ(c[i].description, DESCRIPTIONS[i].second) << c[i].id;
    }
}

// Numbering starts at 0, so the last of the six groups is 5. Inserting an enumerator ahead of a
// checked one raises its number by one and fails here, although code that uses the names would
// still compile.
TEST(CatalogTable, EnumeratorsKeepTheirNumbers) {
    // The numbers are part of the records' meaning (group order on the tab, badge order).
    EXPECT_EQ(static_cast<int>(G::DesktopLook), 5);
    EXPECT_EQ(static_cast<int>(G::Network), 3);
    // The scale runs downwards: High is 0 and Small is 2, so sorting by ascending number puts the
    // strongest impact first.
    EXPECT_EQ(static_cast<int>(I::High), 0);
    EXPECT_EQ(static_cast<int>(I::Small), 2);
    EXPECT_EQ(static_cast<int>(K::PowerSetting), 4);
    EXPECT_EQ(static_cast<int>(K::Animations), 9);
}

// The ids that rules of their own are keyed by name real tweaks: a typo in one would silently
// switch its rule off.
TEST(CatalogTable, RuleIdsNameTweaksOfTheCatalog) {
    // Pairs each constant with its id typed out again, so a changed constant can't also change
    // what it is compared with.
    const std::pair<const char*, const char*> ids[] = {
        {tweak_id::HAGS, "hags"},
        {tweak_id::FINALS_GPU, "finals_gpu"},
        {tweak_id::POWER_PLAN, "power_plan"},
        {tweak_id::CORE_PARKING_OFF, "core_parking_off"},
        {tweak_id::POWER_MODE_BEST, "power_mode_best"},
        {tweak_id::MOUSE_ACCEL_OFF, "mouse_accel_off"},
        {tweak_id::ACCESS_SHORTCUTS_OFF, "access_shortcuts_off"},
        {tweak_id::HIBERNATE_OFF, "hibernate_off"},
        {tweak_id::DEFENDER_EXCLUSION, "defender_exclusion"},
        {tweak_id::ANIMATIONS_OFF, "animations_off"},
    };
    const std::vector<Tweak> tweaks = catalog();
    for (const auto& [constant, id] : ids) {
        // Two checks with different jobs: this one pins the spelling of the constant, the next one
        // proves that the catalog has a tweak under it. Renaming a tweak in the catalog alone
        // passes here and fails there.
        EXPECT_STREQ(constant, id);
        // tweak_index gives an optional, so has_value() also accepts a tweak at index 0, such as
        // game_mode.
        EXPECT_TRUE(tweak_index(tweaks, constant).has_value()) << constant;
    }
}
