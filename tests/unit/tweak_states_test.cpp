#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "sim/sim_pc.h"
#include "cpu/cpu.h"
#include "tweaks/states.h"
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/kinds/defender_exclusion_kind.h"
#include "tweaks/kinds/registry_kind.h"

namespace {

class TweakStates : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }

    // Returns a reference into tweaks_, which lives as long as the fixture. An unknown id throws,
    // so a mistyped one ends the test instead of checking the wrong tweak.
    const Tweak& tweak(const std::string& id) {
        for (const Tweak& t : tweaks_)
            if (t.id == id)
                return t;
        throw std::runtime_error("no tweak " + id);
    }
    // Builds the context anew for each call, so changes to backup_ and game_folder_ count from the
    // next call on. Whether the processor is an X3D is passed in by the test and not read from the
    // PC.
    TweakState detect(const std::string& id, bool x3d = false) {
        return detect_state(tweak(id), DetectionContext{backup_, game_folder_, x3d, run_powercfg, std::nullopt});
    }
    // ASSERT_TRUE leaves only this helper when a write fails. The failure is recorded, but the
    // calling test goes on with its next line.
    void set(RegRoot root, const std::string& path, const std::string& name, const RegValue& value) {
        ASSERT_TRUE(write_value(root, path, name, value).ok());
    }
    // Writes to whichever plan is active at the time of the call, within one fixed subgroup. A
    // test that switches plans has to do so before it calls this.
    void set_ac(const std::string& setting, std::uint32_t value) {
        ASSERT_TRUE(set_ac_value("SCHEME_CURRENT", "54533251-82be-4824-96c1-47b60b740d00", setting, value).ok());
    }

    std::vector<Tweak> tweaks_ = catalog();
    Backup backup_;
    std::optional<std::string> game_folder_;
};

const std::string GPU_PREFERENCES = "Software\\Microsoft\\DirectX\\UserGpuPreferences";
const std::string DX_GLOBAL = "DirectXUserGlobalSettings";
const std::string IFEO = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\";

}  // namespace

TEST(Catalog, HasTheTwentyTwoTweaksWithTheirFlags) {
    const std::vector<Tweak> c = catalog();
    ASSERT_EQ(c.size(), 22u);
    std::set<std::string> ids, not_recommended, restart;
    std::set<TweakGroup> groups;
    for (const Tweak& t : c) {
        ids.insert(t.id);
        groups.insert(t.group);
        if (!t.recommended)
            not_recommended.insert(t.id);
        if (t.needs_restart)
            restart.insert(t.id);
        EXPECT_FALSE(t.title.empty() || t.description.empty()) << t.id;
    }
    // The catalog has 22 entries and the set has 22 ids, so no id occurs twice.
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_EQ(groups.size(), 6u);
    EXPECT_EQ(not_recommended, (std::set<std::string>{"finals_priority", "hibernate_off", "storage_sense",
                                                      "animations_off", "transparency_off"}));
    EXPECT_EQ(restart, (std::set<std::string>{"hags", "power_throttling_off"}));
    // Positions are part of what is checked, because other tests pick tweaks by index: the
    // sentences use c[0], c[1] and c[10], and the scan looks at states[0] and states[6].
    EXPECT_EQ(c[0].id, "game_mode");
    EXPECT_EQ(c[15].id, "finals_priority");
    EXPECT_EQ(c[15].group, TweakGroup::GamingGraphics);
    EXPECT_EQ(c[21].id, "transparency_off");
    EXPECT_EQ(c[9].power.settings.size(), 2u);
    EXPECT_STREQ(group_heading(TweakGroup::DesktopLook), "Desktop look (optional)");
    EXPECT_STREQ(impact_label(Impact::High), "High impact");
}

TEST_F(TweakStates, RegistryTargetsUseTheirAbsentValues) {
    EXPECT_EQ(detect("game_mode"), TweakState::Active);           // absent counts as 1
    EXPECT_EQ(detect("power_throttling_off"), TweakState::Off);   // absent counts as 0
    set(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AllowAutoGameMode", RegValue::Dword(0));
    EXPECT_EQ(detect("game_mode"), TweakState::Off);
    set(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AllowAutoGameMode", RegValue::Str("1"));
    EXPECT_EQ(detect("game_mode"), TweakState::Off);              // another type never matches
    set(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerThrottling", "PowerThrottlingOff", RegValue::Dword(1));
    EXPECT_EQ(detect("power_throttling_off"), TweakState::Active);
    set(RegRoot::HKCU, "Control Panel\\Mouse", "MouseSpeed", RegValue::Str("0"));
    // A tweak with several registry targets is active only when all of them match. MouseSpeed
    // alone is not enough; the two thresholds below complete it.
    EXPECT_EQ(detect("mouse_accel_off"), TweakState::Off);
    set(RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold1", RegValue::Str("0"));
    set(RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold2", RegValue::Str("0"));
    EXPECT_EQ(detect("mouse_accel_off"), TweakState::Active);
}

TEST_F(TweakStates, CustomChecks) {
    struct Case {
        std::optional<RegValue> a, d, e;
        TweakState expected;
    };
    // The three values belong to Discovery.exe, Discovery-d.exe and Discovery-e.exe in this order.
    // Dword 3 and Dword 6 both count, also mixed. One value that is missing, is another number or
    // is a string is enough for Off.
    const Case priority_cases[] = {
        {RegValue::Dword(3), RegValue::Dword(3), RegValue::Dword(3), TweakState::Active},
        {RegValue::Dword(6), RegValue::Dword(3), RegValue::Dword(6), TweakState::Active},
        {RegValue::Dword(6), std::nullopt, RegValue::Dword(6), TweakState::Off},
        {RegValue::Dword(6), RegValue::Dword(6), RegValue::Dword(2), TweakState::Off},
        {RegValue::Dword(6), RegValue::Dword(6), RegValue::Str("6"), TweakState::Off},
    };
    for (const Case& c : priority_cases) {
        // Each case needs an empty registry. Without the reset, the 3 written for Discovery-d.exe
        // in the second case would still be there in the third, which expects it to be absent.
        sim::reset();
        const char* exes[] = {"Discovery.exe", "Discovery-d.exe", "Discovery-e.exe"};
        // Pointers to the optionals of the case: the first star reaches the optional and the
        // second its value. An empty optional writes nothing, so that executable has no priority
        // entry.
        const std::optional<RegValue>* values[] = {&c.a, &c.d, &c.e};
        for (int i = 0; i < 3; i++)
            if (*values[i])
                set(RegRoot::HKLM, IFEO + exes[i] + "\\PerfOptions", "CpuPriorityClass", **values[i]);
        EXPECT_EQ(detect("finals_priority"), c.expected);
    }

    const std::string delivery = "S-1-5-20\\Software\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Settings";
    EXPECT_EQ(detect("delivery_opt_off"), TweakState::Active);  // absent
    // Here the rule is turned round: Dword 2 and Dword 3 mean Off, and the other cases, the string
    // "3" among them, count as Active just like an absent value. Each round overwrites the same
    // value, so no reset is needed in between.
    const std::pair<RegValue, TweakState> modes[] = {
        {RegValue::Dword(0), TweakState::Active}, {RegValue::Dword(1), TweakState::Active},
        {RegValue::Dword(2), TweakState::Off},    {RegValue::Dword(3), TweakState::Off},
        {RegValue::Str("3"), TweakState::Active},
    };
    for (const auto& [mode, expected] : modes) {
        set(RegRoot::HKU, delivery, "DownloadMode", mode);
        EXPECT_EQ(detect("delivery_opt_off"), expected);
    }
}

TEST(HagsRule, AdaptersDecideWhenTheyAnswer) {
    struct Case {
        bool reg_on;
        std::optional<GpuScheduling> adapters;
        TweakState expected;
    };
    // The two flags of GpuScheduling are supported and running, in this order. Without an answer
    // from the adapters the registry decides. Without support the result is NotAvailable whatever
    // the registry says. With support, running means Active even if the registry is off. Supported
    // but not running gives PendingRestart when the registry is on, and Off when it is not.
    const Case cases[] = {
        {true, std::nullopt, TweakState::Active},
        {false, std::nullopt, TweakState::Off},
        {true, GpuScheduling{false, false}, TweakState::NotAvailable},
        {false, GpuScheduling{false, false}, TweakState::NotAvailable},
        {true, GpuScheduling{false, true}, TweakState::NotAvailable},   // running without support counts as none
        {true, GpuScheduling{true, true}, TweakState::Active},
        {false, GpuScheduling{true, true}, TweakState::Active},
        {true, GpuScheduling{true, false}, TweakState::PendingRestart},
        {false, GpuScheduling{true, false}, TweakState::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hags_state(c.reg_on, c.adapters), c.expected);
}

TEST_F(TweakStates, HagsReadsRegistryAndAdapters) {
    // Without adapter information only HwSchMode = Dword 2 counts as on.
    const std::pair<RegValue, TweakState> modes[] = {
        {RegValue::Dword(1), TweakState::Off}, {RegValue::Str("2"), TweakState::Off},
        {RegValue::Dword(3), TweakState::Off}, {RegValue::Dword(2), TweakState::Active},
    };
    for (const auto& [mode, expected] : modes) {
        set(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "HwSchMode", mode);
        EXPECT_EQ(detect("hags"), expected);
    }
    // The registry still holds Dword 2 from the last round of the loop. That is why support
    // without running gives PendingRestart here and not Off.
    sim::set_gpu_scheduling(GpuScheduling{true, false});
    EXPECT_EQ(detect("hags"), TweakState::PendingRestart);
    sim::set_gpu_scheduling(GpuScheduling{false, false});
    EXPECT_EQ(detect("hags"), TweakState::NotAvailable);
}

TEST(X3dRule, NamesWithSpacesAndLowerCaseMatch) {
    // The suffix alone does not decide: the 7800X3D has it but only one core die, so it must not
    // match. The 9950X lacks the suffix. A space in front of X3D and lower case make no
    // difference.
    const std::pair<const char*, bool> names[] = {
        {"AMD Ryzen 9 7950X3D 16-Core Processor", true}, {"AMD Ryzen 9 7950 X3D", true},
        {"amd ryzen 9 9900x3d", true},                   {"AMD Ryzen 7 7800X3D 8-Core Processor", false},
        {"AMD Ryzen 9 9950X", false},                    {"", false},
    };
    for (const auto& [name, expected] : names)
        EXPECT_EQ(is_dual_ccd_x3d(name), expected) << name;
}

TEST_F(TweakStates, X3dSkipsParkingAndPlanUnlessWeAppliedThem) {
    EXPECT_EQ(detect("core_parking_off", true), TweakState::NotAvailable);
    EXPECT_EQ(detect("power_plan", true), TweakState::NotAvailable);
    // The X3D rule holds back only core parking and the power plan. These two tweaks are judged by
    // their settings as on any other processor.
    EXPECT_EQ(detect("cpu_boost_aggressive", true), TweakState::Off);
    EXPECT_EQ(detect("power_mode_best", true), TweakState::Off);
    // The key is the tweak id, a bar and the setting. Such an entry shows that the program changed
    // the setting itself, so the tweak is judged by its real state again and gives Off instead of
    // NotAvailable.
    backup_.power_settings["core_parking_off|0cc5b647-c1df-4637-891a-dec35c318583"] = {BALANCED_SCHEME, 10};
    EXPECT_EQ(detect("core_parking_off", true), TweakState::Off);
    // For the plan the remembered previous plan has the same effect as the entry above has for
    // core parking.
    backup_.power_prev = "381b4222-f694-41f0-9685-ff5bb260df2e";
    EXPECT_EQ(detect("power_plan", true), TweakState::Off);
}

TEST_F(TweakStates, PowerSettingsSkipWhatThisPcLacks) {
    EXPECT_EQ(detect("cpu_boost_aggressive"), TweakState::Off);
    set_ac("be337238-0d82-4146-a960-4f3749d470c7", 2);
    EXPECT_EQ(detect("cpu_boost_aggressive"), TweakState::Active);

    // Only one of the two EPP settings exists here, and it is 0.
    PowercfgState state = sim::powercfg_state();
    // The state is a copy, so the erased settings take effect only when it is stored again below.
    // Keys are the subgroup and the setting with a space between. Of the two EPP settings the one
    // ending in 864 goes; the one ending in 863 stays and is set to 0.
    for (PowerPlan& plan : state.plans) {
        plan.values.erase("54533251-82be-4824-96c1-47b60b740d00 36687f9e-e3a5-4dbf-b1dc-15eb381c6864");
        plan.values.erase("2a737441-1930-4402-8d77-b2bebba308a3 48e6b7a6-50f5-4782-a5d4-53bb8f07e226");
    }
    sim::set_powercfg_state(state);
    set_ac("36687f9e-e3a5-4dbf-b1dc-15eb381c6863", 0);
    EXPECT_EQ(detect("cpu_epp_performance"), TweakState::Active);
    // The single setting of this tweak was erased above. Having nothing left to compare must not
    // pass as everything matching, so the result is Off and not Active.
    EXPECT_EQ(detect("usb_suspend_off"), TweakState::Off);  // no setting at all
}

TEST_F(TweakStates, PlanAndModeCountFullSpeedAsDone) {
    EXPECT_EQ(detect("power_plan"), TweakState::Off);
    EXPECT_EQ(detect("power_mode_best"), TweakState::Off);
    // One value feeds both tweaks: 99 leaves them Off, and exactly 100 turns both Active without a
    // change of plan or mode.
    set_ac("893dee8e-2bef-41e0-89c6-b55d0929964c", 99);  // minimum processor state 99 %: not full speed
    EXPECT_EQ(detect("power_plan"), TweakState::Off);
    EXPECT_EQ(detect("power_mode_best"), TweakState::Off);
    set_ac("893dee8e-2bef-41e0-89c6-b55d0929964c", 100);  // minimum processor state 100 %
    EXPECT_EQ(detect("power_plan"), TweakState::Active);
    EXPECT_EQ(detect("power_mode_best"), TweakState::Active);

    // Removes the 100 % setting, which would make both tweaks Active and hide what the mode and
    // the plan contribute on their own.
    sim::reset();
    ASSERT_TRUE(set_overlay(BEST_PERFORMANCE_OVERLAY).ok());
    EXPECT_EQ(detect("power_mode_best"), TweakState::Active);
    Result<std::string> ours = duplicate_scheme(ULTIMATE_TEMPLATE);
    ASSERT_TRUE(ours.ok() && set_active(ours.value()).ok());
    // Has to come after set_active, since it changes the active plan. With 5 % the copied plan
    // cannot count as full speed, so the only thing left that can make it Active is its id in the
    // backup.
    set_ac("893dee8e-2bef-41e0-89c6-b55d0929964c", 5);
    EXPECT_EQ(detect("power_plan"), TweakState::Off);  // not full speed, and not known as ours
    backup_.power_ours = ours.value();
    EXPECT_EQ(detect("power_plan"), TweakState::Active);
}

TEST_F(TweakStates, DxSettingMatchesNameAndValueExactly) {
    // The text is a list of name=value pieces separated by semicolons. The position in the list
    // and a missing last semicolon do not matter, but the name must match in case and without a
    // space before it.
    const std::pair<const char*, TweakState> cases[] = {
        {"VRROptimizeEnable=0;SwapEffectUpgradeEnable=1;", TweakState::Active},
        {"SwapEffectUpgradeEnable=1", TweakState::Active},
        {"swapeffectupgradeenable=1;", TweakState::Off},
        {"SwapEffectUpgradeEnable=0;", TweakState::Off},
        {" SwapEffectUpgradeEnable=1;", TweakState::Off},  // pieces are not trimmed
        {"", TweakState::Off},
    };
    for (const auto& [text, expected] : cases) {
        set(RegRoot::HKCU, GPU_PREFERENCES, DX_GLOBAL, RegValue::Str(text));
        EXPECT_EQ(detect("windowed_opt"), expected) << text;
    }
    set(RegRoot::HKCU, GPU_PREFERENCES, DX_GLOBAL, RegValue::Dword(1));
    EXPECT_EQ(detect("windowed_opt"), TweakState::Off);
    set(RegRoot::HKCU, GPU_PREFERENCES, DX_GLOBAL, RegValue::Str("A;;B=x=y; ;C="));
    // Shows how the pieces are split. A has no equals sign and gets an empty value, the empty
    // piece and the single space are dropped, B=x=y is divided at the first equals sign into B and
    // x=y, and C= has an empty value.
    EXPECT_EQ(dx_settings(), (std::vector<std::pair<std::string, std::string>>{{"A", ""}, {"B", "x=y"}, {"C", ""}}));
}

TEST_F(TweakStates, GameFolderTweaksNeedTheGame) {
    // Without a known game folder both tweaks are Off, not NotAvailable.
    EXPECT_EQ(detect("finals_gpu"), TweakState::Off);
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Off);
    game_folder_ = "D:\\Games\\THE FINALS";
    sim::add_file("D:\\Games\\THE FINALS\\Discovery.exe");
    sim::add_file("D:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64\\Discovery-e.exe");
    set(RegRoot::HKCU, GPU_PREFERENCES, "D:\\Games\\THE FINALS\\Discovery.exe", RegValue::Str("GpuPreference=2;"));
    // Discovery.exe is set, but Discovery-e.exe exists too and needs a value under its own full
    // path. Discovery-d.exe was not created, and the tweak becomes Active below without a value
    // for it.
    EXPECT_EQ(detect("finals_gpu"), TweakState::Off);
    set(RegRoot::HKCU, GPU_PREFERENCES, "D:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64\\Discovery-e.exe",
        RegValue::Str("SwapEffectUpgradeEnable=1;GpuPreference=2;"));
    EXPECT_EQ(detect("finals_gpu"), TweakState::Active);

    // Defender: the game folder and the anti-cheat folder that exists, compared loosely.
    sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat_EOS");
    const std::string key = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
    set(RegRoot::HKLM, key, "d:\\games\\the finals\\\\", RegValue::Dword(0));
    // The game folder is matched despite its lower case and two trailing backslashes. The result
    // is still Off because the anti-cheat folder that exists is not excluded yet.
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Off);
    set(RegRoot::HKLM, key, "C:\\PROGRAM FILES (X86)\\EasyAntiCheat_EOS", RegValue::Dword(0));
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Active);
    // The legacy anti-cheat folder beside the current one: active only once both are excluded.
    sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat");
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Off);
    set(RegRoot::HKLM, key, "c:\\program files (x86)\\easyanticheat\\", RegValue::Dword(0));
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Active);
    // The anti-cheat folders are looked up below this variable. No such folder was created under
    // E:\Apps, so only the game folder remains in the list.
    sim::set_environment("ProgramFiles(x86)", "E:\\Apps");
    EXPECT_EQ(defender_folders("D:\\Games\\THE FINALS"), std::vector<std::string>{"D:\\Games\\THE FINALS"});
}

TEST_F(TweakStates, DefenderFallsBackToPowerShellWhenTheRegistryListIsEmpty) {
    game_folder_ = "D:\\Game";
    std::vector<std::string> seen;
    // No exclusion is in the registry after the reset, so the question goes to PowerShell. The
    // replacement tool keeps its arguments for the check below and answers with the kinds of lines
    // that must not become paths: two that begin with N/A and a blank one.
    sim::set_tool("powershell", [&](const std::vector<std::string>& args) {
        seen = args;
        return CommandOutput{0, "N/A: Must be an administrator to view exclusions\r\nN/A\r\n  d:\\game\\ \r\n\r\n", ""};
    });
    // Spaces and line breaks round the path are removed, but its trailing backslash stays. The
    // detection below still matches D:\Game, because the comparison ignores that backslash and the
    // case.
    EXPECT_EQ(current_exclusions(), std::vector<std::string>{"d:\\game\\"});
    // The command joins the paths with PowerShell's line break, so each path arrives on its own
    // line, even one with spaces or commas.
    EXPECT_EQ(seen, (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-Command",
                                              "(Get-MpPreference).ExclusionPath -join \"`n\""}));
    EXPECT_EQ(detect("defender_exclusion"), TweakState::Active);
}

TEST_F(TweakStates, ShortcutsHibernateAndAnimations) {
    // Bit 0x4 in any one of the three words is enough for Off, and other bits are ignored:
    // 0xFFFFFFFB has every bit except 0x4 and passes, while 0x4 | 0x2 = 0x6 does not. Flags that
    // cannot be read count as Off, so a tweak is not reported as done without proof.
    const std::pair<std::optional<AccessFlags>, TweakState> access[] = {
        {AccessFlags{0, 0, 0}, TweakState::Active},
        {AccessFlags{0xFFFFFFFB, 0xFFFFFFFB, 0xFFFFFFFB}, TweakState::Active},  // every bit but the hot key
        {AccessFlags{0x4, 0, 0}, TweakState::Off},
        {AccessFlags{0x2, 0x4 | 0x2, 0}, TweakState::Off},
        {AccessFlags{0, 0, 0x4}, TweakState::Off},
        {std::nullopt, TweakState::Off},
    };
    for (const auto& [flags, expected] : access) {
        sim::set_access_flags(flags);
        EXPECT_EQ(detect("access_shortcuts_off"), expected);
    }

    EXPECT_EQ(detect("hibernate_off"), TweakState::Off);
    ASSERT_TRUE(set_hibernate(false).ok());
    EXPECT_EQ(detect("hibernate_off"), TweakState::Active);
    // Only Dword 0 means that hibernation is off. A string "0" and four zero bytes look alike but
    // have another type, and a missing value does not count either.
    for (const RegValue& other : {RegValue::Dword(1), RegValue::Str("0"), RegValue::Bin({0, 0, 0, 0}), RegValue::Missing()}) {
        set(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled", other);
        EXPECT_EQ(detect("hibernate_off"), TweakState::Off);
    }

    // Both switches must be off for Active. One that is still on, or no answer from the system,
    // gives Off.
    const std::pair<std::optional<AnimationSwitches>, TweakState> animations[] = {
        {AnimationSwitches{true, true}, TweakState::Off},
        {AnimationSwitches{false, true}, TweakState::Off},
        {AnimationSwitches{true, false}, TweakState::Off},
        {AnimationSwitches{false, false}, TweakState::Active},
        {std::nullopt, TweakState::Off},
    };
    for (const auto& [switches, expected] : animations) {
        sim::set_animation_switches(switches);
        EXPECT_EQ(detect("animations_off"), expected);
    }
}

TEST(SameExclusion, TrailingBackslashesAndAsciiCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Trailing backslashes are dropped on both sides and ASCII letters compared without case;
    // nothing else is evened out. A trailing space or a forward slash makes the paths differ. In
    // the last case dropping the backslash leaves two empty texts, which are equal.
    const Case cases[] = {
        {"D:\\Games\\THE FINALS", "d:\\games\\the finals", true},
        {"D:\\Games", "D:\\Games\\\\", true},
        {"D:\\Games\\", "D:\\Games", true},
        {"D:\\Games", "D:\\Game", false},
        {"D:\\Games", "D:\\Games ", false},
        {"D:\\Games", "D:/Games", false},
        {"D:\\\xC3\x84", "D:\\\xC3\xA4", false},  // only ASCII letters fold
        {"", "\\", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_exclusion(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(AppliedByUs, EachBackupFieldNamesExactlyItsTweak) {
    struct Case {
        const char* field;
        void (*fill)(Backup&);
        const char* id;
    };
    // Each function fills a single field. The presence of the entry is what counts and not its
    // content: an empty optional in dx, a false in hibernate_was_on and three zeros in access
    // still name their tweak. The keys of reg and power_settings begin with the tweak id, while
    // fields such as gpu or access belong to one fixed tweak.
    const Case cases[] = {
        {"reg", [](Backup& b) { b.reg["storage_sense|HKCU|p|01"] = RegValue::Dword(0); }, "storage_sense"},
        {"dx", [](Backup& b) { b.dx["windowed_opt"] = std::nullopt; }, "windowed_opt"},
        {"gpu", [](Backup& b) { b.gpu = std::make_pair(std::string("C:\\x.exe"), RegValue::Missing()); }, "finals_gpu"},
        {"gpu_multi", [](Backup& b) { b.gpu_multi["C:\\x.exe"] = RegValue::Missing(); }, "finals_gpu"},
        {"power_prev", [](Backup& b) { b.power_prev = "p"; }, "power_plan"},
        {"power_settings", [](Backup& b) { b.power_settings["pcie_aspm_off|g"] = {"p", 1}; }, "pcie_aspm_off"},
        {"power_settings, bare id", [](Backup& b) { b.power_settings["usb_suspend_off"] = {"p", 1}; }, "usb_suspend_off"},
        {"hibernate_was_on", [](Backup& b) { b.hibernate_was_on = false; }, "hibernate_off"},
        {"animations", [](Backup& b) { b.animations = std::make_pair(true, true); }, "animations_off"},
        {"power_mode_prev", [](Backup& b) { b.power_mode_prev = "g"; }, "power_mode_best"},
        {"defender_added", [](Backup& b) { b.defender_added = {"D:\\G"}; }, "defender_exclusion"},
        {"access", [](Backup& b) { b.access = std::array<std::uint32_t, 3>{}; }, "access_shortcuts_off"},
    };
    for (const Case& c : cases) {
        Backup b;
        c.fill(b);
        // Asks about the whole catalog, so a field that also named a second tweak would fail as
        // well as one that names none.
        for (const Tweak& t : catalog())
            EXPECT_EQ(applied_by_us(b, t.id), t.id == c.id) << c.field << ": " << t.id;
    }
    Backup only_ours;
    only_ours.power_ours = "p";  // the plan alone does not say that the switch was made
    // One letter more than a real id: the part in front of the bar is compared as a whole, not by
    // how it begins.
    only_ours.power_settings["pcie_aspm_offx"] = {"p", 1};
    for (const Tweak& t : catalog())
        EXPECT_FALSE(applied_by_us(only_ours, t.id)) << t.id;
}

TEST(AppliedByUs, EachBackupFieldNamesItsTweak) {
    Backup b;
    EXPECT_FALSE(applied_by_us(b, "game_mode"));
    b.reg["game_mode|HKCU|p|n"] = RegValue::Missing();
    // Neighbouring names are tried in both directions. This longer id must not be mixed up with
    // game_mode, and below the shorter ids game and core_parking must not match the longer keys.
    b.reg["game_mode_extra|HKCU|p|n"] = RegValue::Missing();
    b.power_settings["core_parking_off|guid"] = {"plan", 1};
    b.access = std::array<std::uint32_t, 3>{};
    b.gpu_multi["C:\\x.exe"] = RegValue::Missing();
    for (const char* id : {"game_mode", "core_parking_off", "access_shortcuts_off", "finals_gpu"})
        EXPECT_TRUE(applied_by_us(b, id)) << id;
    for (const char* id : {"game", "hags", "power_plan", "hibernate_off", "defender_exclusion", "core_parking"})
        EXPECT_FALSE(applied_by_us(b, id)) << id;
}

TEST(StateText, SentencesForEveryStateAndOrigin) {
    const std::vector<Tweak> c = catalog();
    const Tweak& game_mode = c[0];
    const Tweak& parking = c[10];
    Backup b;
    // The first scan already found game_mode optimized. That leads to the sentence with the date,
    // as long as the backup has no entry for the tweak.
    const FirstScan first{"2026-12-14", {{"game_mode", true}}};
    EXPECT_EQ(state_text(game_mode, TweakState::Off, b, first, false), "Can be optimized");
    EXPECT_EQ(state_text(game_mode, TweakState::Active, b, first, false),
              "Already optimized before Zintra Boost (first scan 2026-12-14)");
    // With an empty first scan nothing is known about the earlier state, so the same Active state
    // is put down to a change outside the program.
    EXPECT_EQ(state_text(game_mode, TweakState::Active, b, FirstScan{}, false),
              "Already optimized (changed outside Zintra Boost)");
    // From here on the backup names game_mode. That takes precedence over the first scan, which is
    // still passed in and still lists the tweak as optimized.
    b.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AutoGameModeEnabled"] = RegValue::Missing();
    EXPECT_EQ(state_text(game_mode, TweakState::Active, b, first, false),
              "Optimized by Zintra Boost (your old value is backed up)");
    EXPECT_EQ(state_text(c[1], TweakState::PendingRestart, b, first, false),
              "Switched on, becomes active after your next restart (no need to switch it on again)");
    // The last argument marks an X3D processor. It does not choose the sentence alone: this tweak
    // keeps its graphics card reason, while core parking below gets the one about the processor.
    EXPECT_EQ(state_text(c[1], TweakState::NotAvailable, b, first, true),
              "Not available on this PC (your graphics card or driver doesn't support it)");
    EXPECT_EQ(state_text(parking, TweakState::NotAvailable, b, first, true),
              "Skipped on your AMD X3D CPU: it needs the Balanced plan and core parking to keep THE FINALS on the 3D "
              "V-Cache cores. Use \"Windows power mode: Best performance\" instead.");
}

// The active plan's listing answers every question, also when powercfg takes as long as a real
// start and the scan's questions run side by side.
TEST_F(TweakStates, ScanAsksEachPowercfgQuestionOnce) {
    // The run without a delay is the plain case. With 100 ms the first powercfg call is still busy
    // when the other questions arrive, so a second call would be started if they did not share its
    // answer.
    for (int tool_ms : {0, 100}) {
        SCOPED_TRACE(tool_ms);
        sim::set_before_tool_run([tool_ms] { std::this_thread::sleep_for(std::chrono::milliseconds(tool_ms)); });
        // The calls are counted per round, so those of the previous round have to go first.
        sim::clear_tool_calls();
        const std::vector<TweakState> states = scan_all(tweaks_, backup_, game_folder_, false);
        ASSERT_EQ(states.size(), 22u);
        int powercfg = 0;
        // The comparison adds 1 for a powercfg call and 0 for another tool.
        for (const sim::ToolCall& call : sim::tool_calls())
            powercfg += call.program == "powercfg";
        EXPECT_EQ(powercfg, 1);
        // States come in catalog order. Index 0 is game_mode, which is Active on a fresh PC
        // because its absent values count as 1.
        EXPECT_EQ(states[0], TweakState::Active);
        EXPECT_EQ(states[6], TweakState::Off);
    }
    // Takes the delay away again, so that tools run after the loop do not wait 100 ms each.
    sim::set_before_tool_run({});
}
