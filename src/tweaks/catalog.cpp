#include "tweaks/catalog.h"

#include "game_files/game_files.h"

namespace {

// Subgroup GUID shared by the three CPU settings below: boost mode, energy preference and core
// parking. The USB and PCI Express entries pass their own.
constexpr const char* PROCESSOR = "54533251-82be-4824-96c1-47b60b740d00";

// For targets whose three values differ in type or may be Missing. dword() covers the case where
// all three are numbers.
RegTarget target(RegRoot root, const char* path, const char* name, RegValue want, RegValue default_value,
                 RegValue absent_as) {
    // The braces follow the member order of RegTarget, not the parameter order. path and name are
    // both strings, so swapping them would still compile.
    return RegTarget{std::move(want), std::move(default_value), std::move(absent_as), path, name, root};
}

// The compiler accepts the three numbers in any order, so check them at each call: what apply
// writes, what revert writes without a kept value, what detection assumes for an absent value.
// With 2, 1, 1 an absent value is taken as 1, which does not match the wanted 2.
RegTarget dword(RegRoot root, const char* path, const char* name, std::uint32_t want, std::uint32_t default_value,
                std::uint32_t absent_as) {
    return target(root, path, name, RegValue::Dword(want), RegValue::Dword(default_value), RegValue::Dword(absent_as));
}

// The mouse values are strings in the registry, so the wanted value is the text "0", not a DWORD.
// One default serves both for revert and for absence: a missing MouseThreshold2 is taken as "10"
// and does not match.
RegTarget mouse(const char* name, const char* default_value) {
    return target(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str("0"), RegValue::Str(default_value),
                  RegValue::Str(default_value));
}

// Windows looks up these options by file name when a process starts, so exe has to be the bare
// name without a folder.
RegTarget priority(const char* exe) {
    // Kept in a local because the call below takes only a pointer; target() copies the text into
    // the RegTarget before this string goes away.
    const std::string path =
        std::string("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\") + exe + "\\PerfOptions";
    // Without a kept value, revert deletes CpuPriorityClass instead of writing a number. Absence
    // is compared as absence, so it cannot match the wanted 6.
    return target(RegRoot::HKLM, path.c_str(), "CpuPriorityClass", RegValue::Dword(6), RegValue::Missing(),
                  RegValue::Missing());
}

// Fills the fields common to all kinds and leaves targets, dx and power empty for the caller.
// restart and recommended are neighbouring bools, so swapped arguments compile unnoticed: "false,
// true" means no restart needed, and recommended.
Tweak make(TweakKind kind, const char* id, const char* title, TweakGroup group, Impact impact, bool restart,
           bool recommended, const char* description) {
    Tweak t;
    t.kind = kind;
    t.id = id;
    t.title = title;
    t.description = description;
    t.needs_restart = restart;
    t.recommended = recommended;
    t.impact = impact;
    t.group = group;
    return t;
}

// Fixes what the power settings here have in common: group PowerCpu, no restart, recommended. An
// entry that must differ in one of these has to change the returned tweak or call make() itself.
// Every GUID in settings shares the one want and default_value.
Tweak power_setting(const char* id, const char* title, Impact impact, const char* subgroup,
                    std::vector<std::string> settings, std::uint32_t want, std::uint32_t default_value,
                    const char* description) {
    Tweak t = make(TweakKind::PowerSetting, id, title, TweakGroup::PowerCpu, impact, false, true, description);
    // The two numbers come first, as in PowerSettingData. Both are std::uint32_t, so a swap would
    // compile and exchange apply and revert.
    t.power = PowerSettingData{want, default_value, subgroup, std::move(settings)};
    return t;
}

}  // namespace

// Each call builds a fresh vector. Ids must stay unique, because tweak_index() stops at the first
// match. An id that also has a constant in tweak_id must keep the same spelling there, as the
// literals here are not tied to those constants.
std::vector<Tweak> catalog() {
    using G = TweakGroup;
    using I = Impact;
    using K = TweakKind;
    std::vector<Tweak> c;

    Tweak game_mode = make(K::Registry, "game_mode", "Game Mode", G::GamingGraphics, I::Medium, false, true,
        "Windows gives the game priority and pauses Windows Update installs and driver installs while you play.");
    // Absent counts as 1, so a PC where these values were never written already matches. The
    // revert value is 0 and not Missing for the same reason: a deleted value would read as 1
    // again, and the tweak would still look switched on.
    game_mode.targets = {dword(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", 1, 0, 1),
                         dword(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AllowAutoGameMode", 1, 0, 1)};
    // push_back copies, so the targets have to be filled in before it; a later change to game_mode
    // would not reach the catalog. The same goes for the other tweaks built in a local variable.
    c.push_back(game_mode);

    Tweak hags = make(K::Registry, "hags", "Hardware-accelerated GPU scheduling", G::GamingGraphics, I::Medium, true, true,
        "Your graphics card manages its own memory and queue. Lower latency, needed for DLSS Frame Generation. Needs a restart.");
    // On is 2 and off is 1 here, unlike the 0 and 1 of the other DWORD switches. An absent value
    // is taken as 1, so the tweak reads as off.
    hags.targets = {dword(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "HwSchMode", 2, 1, 1)};
    c.push_back(hags);

    Tweak game_dvr = make(K::Registry, "game_dvr_off", "Game Bar recording off (Game DVR)", G::GamingGraphics, I::Medium,
        false, true,
        "Turns off Xbox Game Bar captures, including \"record what happened\" (constant background recording of your "
        "last minutes). Saves GPU and disk work if it was on. Your own recorder (OBS, ShadowPlay) is not affected.");
    // The tweak is on when the feature is off, so the wanted value is 0. Absent values are taken
    // as 1: without them, recording is assumed to be enabled.
    game_dvr.targets = {dword(RegRoot::HKCU, "System\\GameConfigStore", "GameDVR_Enabled", 0, 1, 1),
                        dword(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\GameDVR", "AppCaptureEnabled", 0, 1, 1)};
    c.push_back(game_dvr);

    // Pushed without further data: for this kind targets, dx and power stay empty, and the kind
    // alone selects the operations that handle the tweak.
    c.push_back(make(K::GpuPreference, "finals_gpu", "THE FINALS on the high-performance GPU", G::GamingGraphics,
        I::Medium, false, true,
        "Tells Windows to always run THE FINALS on your strongest graphics card. Matters most on laptops with two "
        "GPUs. Harmless on desktops."));

    c.push_back(make(K::DefenderExclusion, "defender_exclusion", "THE FINALS + anti-cheat excluded from Defender scans",
        G::GamingGraphics, I::Medium, false, true,
        "Embark's own help page tells players to add THE FINALS and Easy Anti-Cheat to the antivirus exceptions. "
        "Windows Defender then stops scanning the game files while the game streams the map, which avoids stutter. "
        "Only these game folders; the rest of the PC stays protected. (Only works if Windows Defender is your antivirus.)"));

    Tweak windowed = make(K::DxSetting, "windowed_opt", "Optimizations for windowed games", G::GamingGraphics, I::Small,
        false, true,
        "Faster, lower-latency presentation for DirectX 11 games in borderless or windowed mode. THE FINALS runs on "
        "DirectX 12 by default, so this only matters if you launch it with -dx11, and for other games.");
    // The values are text because this setting is one entry inside the DirectXUserGlobalSettings
    // string, not a registry value of its own.
    windowed.dx = DxSettingData{"SwapEffectUpgradeEnable", "1", "0"};
    c.push_back(windowed);

    c.push_back(make(K::PowerPlan, "power_plan", "Ultimate Performance power plan", G::PowerCpu, I::High, false, true,
        "CPU always ready at full speed, no power-saving delays. Uses more power: on a laptop, only use it while "
        "plugged in. Turning it off switches back to your previous plan."));

    c.push_back(make(K::PowerMode, "power_mode_best", "Windows power mode: Best performance", G::PowerCpu, I::Medium,
        false, true,
        "The power mode slider in Settings > System > Power. On the Balanced plan it makes the CPU boost faster and "
        "stay boosted. Counts as done if your power plan already runs the CPU at full speed. This is the recommended "
        "way for AMD X3D CPUs with two chiplets."));

    c.push_back(power_setting("cpu_boost_aggressive", "CPU boost mode: Aggressive", I::Medium, PROCESSOR,
        {"be337238-0d82-4146-a960-4f3749d470c7"}, 2, 1,
        "Hidden Windows setting (Processor performance boost mode). Windows asks the CPU for its maximum boost clock "
        "instead of a moderate one, as soon as the game needs it. Doesn't overclock anything: the CPU stays inside "
        "its own limits. Plugged-in setting of your active plan only."));

    // Both GUIDs get the same pair of numbers, want 0 and default 50. Here the lower number is the
    // faster choice, while core parking below goes up, from 10 to 100.
    c.push_back(power_setting("cpu_epp_performance", "CPU energy preference: Performance", I::Medium, PROCESSOR,
        {"36687f9e-e3a5-4dbf-b1dc-15eb381c6863", "36687f9e-e3a5-4dbf-b1dc-15eb381c6864"}, 0, 50,
        "Hidden Windows setting (energy performance preference, used by Intel Speed Shift and AMD CPPC). 0 tells the "
        "CPU to favor speed over saving energy, so it raises its clock faster when a fight starts. Set for both core "
        "types on Intel CPUs with P- and E-cores. Plugged-in setting only."));

    // The id is also tweak_id::CORE_PARKING_OFF, one of the tweaks with rules beyond their kind.
    // Renaming it here alone would break that link.
    c.push_back(power_setting("core_parking_off", "CPU core parking off", I::Small, PROCESSOR,
        {"0cc5b647-c1df-4637-891a-dec35c318583"}, 100, 10,
        "Windows keeps all CPU cores awake instead of parking idle ones, so a sudden load (explosions, building "
        "collapses) never waits for a core to wake up. Plugged-in setting only. Skipped automatically on AMD X3D "
        "CPUs with two chiplets, which need core parking to keep games on the cache cores."));

    Tweak throttling = make(K::Registry, "power_throttling_off", "Power throttling off", G::PowerCpu, I::Small, true, true,
        "Stops Windows from slowing down background apps on efficiency cores (Discord, voice chat, recording). Mostly "
        "matters on laptops and Intel 12th gen or newer. Restart recommended.");
    // Revert and absence differ here: without a kept value revert deletes PowerThrottlingOff, and
    // detection then takes the absent value as 0, which does not match 1, so the tweak reads as
    // off again.
    throttling.targets = {target(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerThrottling",
                                 "PowerThrottlingOff", RegValue::Dword(1), RegValue::Missing(), RegValue::Dword(0))};
    c.push_back(throttling);

    // power_setting() places this USB entry, and the PCI Express one after it, under the "Power
    // and CPU" heading as well.
    c.push_back(power_setting("usb_suspend_off", "USB selective suspend off (plugged in)", I::Small,
        "2a737441-1930-4402-8d77-b2bebba308a3", {"48e6b7a6-50f5-4782-a5d4-53bb8f07e226"}, 0, 1,
        "Windows stops putting idle USB devices to sleep, so your mouse, keyboard and headset never need a wake-up "
        "moment. Only changes the plugged-in setting of your active power plan; battery stays as it is."));

    c.push_back(power_setting("pcie_aspm_off", "PCI Express power saving off (plugged in)", I::Small,
        "501a4d13-42af-4429-9fd1-a8218c268e20", {"ee12f906-d277-404b-b6da-e5fa1a576df5"}, 0, 1,
        "Keeps the link to your graphics card and NVMe SSD at full power instead of dropping into power-saving states "
        "between frames. Avoids small latency spikes. Only the plugged-in setting of your active power plan."));

    Tweak mouse_accel = make(K::Registry, "mouse_accel_off", "Mouse acceleration off (Enhance pointer precision)",
        G::MouseKeyboard, I::Small, false, true,
        "Same distance on your desk = same distance on screen, in menus and on the desktop. THE FINALS aims with raw "
        "input, so in-game aim was never affected.");
    // All three values are wanted as "0"; the second argument is the default. A revert without
    // kept values therefore writes 1, 6 and 10.
    mouse_accel.targets = {mouse("MouseSpeed", "1"), mouse("MouseThreshold1", "6"), mouse("MouseThreshold2", "10")};
    c.push_back(mouse_accel);

    Tweak finals_priority = make(K::Registry, "finals_priority", "THE FINALS: above-normal CPU priority",
        G::GamingGraphics, I::Small, false, false,
        "Windows starts THE FINALS (Discovery.exe, Discovery-d.exe, Discovery-e.exe) with \"above normal\" priority, "
        "so background apps can't steal CPU time from it. Windows sets this itself when the game starts (Image File "
        "Execution Options), no tool touches the running game. Optional: the gain is small on a PC without heavy "
        "background apps. Deliberately not \"High\" or \"Realtime\", which can starve audio, voice chat and mouse "
        "drivers and cause stutter.");
    // One target per executable, each under its own key. A name added to GAME_EXE_NAMES gets its
    // target without a change here, but the description above spells the names out and needs
    // editing by hand.
    for (const char* exe : GAME_EXE_NAMES)
        finals_priority.targets.push_back(priority(exe));
    c.push_back(finals_priority);

    c.push_back(make(K::AccessShortcuts, "access_shortcuts_off", "Sticky Keys / Filter Keys pop-up off",
        G::MouseKeyboard, I::Medium, false, true,
        "Pressing Shift 5 times (or holding right Shift / Num Lock) in a game no longer opens the Sticky Keys or "
        "Filter Keys window that throws you out of the game. The features themselves stay available in Settings > "
        "Accessibility."));

    Tweak delivery = make(K::Registry, "delivery_opt_off", "No Windows Update uploads to other PCs", G::Network,
        I::Medium, false, true,
        "If set to \"devices on the internet\", Windows uploads updates to other people's PCs, which uses your upload "
        "bandwidth and can raise your ping. The Windows default (local network only) is already fine. This turns "
        "peer uploads off completely. Updates still download normally.");
    // HKU instead of HKCU, because the key starts with the SID of the Network Service account and
    // lies in that account's hive, not the signed-in user's. An absent value is taken as 1 and so
    // differs from the wanted 0; deleting it on revert leads back to that state.
    delivery.targets = {target(RegRoot::HKU, DELIVERY_OPT_KEY, "DownloadMode", RegValue::Dword(0), RegValue::Missing(),
                               RegValue::Dword(1))};
    c.push_back(delivery);

    c.push_back(make(K::Hibernate, "hibernate_off", "Hibernation off (frees disk space)", G::Storage, I::Medium, false,
        false,
        "Deletes hiberfil.sys, which takes up to 40 % of your RAM size on the Windows drive (e.g. 6 GB with 16 GB "
        "RAM). Also turns off Fast Startup, so every shutdown is a clean one. Only for desktops: on a laptop you lose "
        "Hibernate."));

    Tweak storage = make(K::Registry, "storage_sense", "Storage Sense on", G::Storage, I::Small, false, false,
        "Windows cleans temporary files by itself when the drive gets low. Windows' default also empties Recycle Bin "
        "items older than 30 days; you can change that in Settings > System > Storage > Storage Sense.");
    // The value's name is the text "01"; the numbers after it are the data. Absent is taken as 0,
    // so Storage Sense counts as off until the value is written.
    storage.targets = {dword(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\StorageSense\\Parameters\\StoragePolicy",
                             "01", 1, 0, 0)};
    c.push_back(storage);

    c.push_back(make(K::Animations, "animations_off", "Windows animations off", G::DesktopLook, I::Small, false, false,
        "No window and menu animations: Alt+Tab and opening or minimizing windows feel instant. Purely visual, no "
        "effect on in-game FPS. Optional."));

    Tweak transparency = make(K::Registry, "transparency_off", "Transparency effects off", G::DesktopLook, I::Small,
        false, false,
        "Solid taskbar, Start menu and window backgrounds. Saves a little GPU work on the desktop, mostly noticeable "
        "on weaker graphics. Optional.");
    // Wants 0 while absence is taken as 1, so a profile without the value counts as having
    // transparency on.
    transparency.targets = {dword(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                  "EnableTransparency", 0, 1, 1)};
    c.push_back(transparency);
    return c;
}

// The switch has no default label, so a compiler with enum warnings enabled can point out a new
// group that lacks a heading.
const char* group_heading(TweakGroup group) {
    switch (group) {
    case TweakGroup::GamingGraphics: return "Gaming and graphics";
    case TweakGroup::PowerCpu: return "Power and CPU";
    case TweakGroup::MouseKeyboard: return "Mouse and keyboard";
    case TweakGroup::Network: return "Network";
    case TweakGroup::Storage: return "Storage";
    case TweakGroup::DesktopLook: return "Desktop look (optional)";
    }
    // Reached only by a value that matches no case; the caller gets an empty string and never a
    // null pointer.
    return "";
}

// Built like group_heading(): a new Impact value needs its own case here, or its label comes out
// empty.
const char* impact_label(Impact impact) {
    switch (impact) {
    case Impact::High: return "High impact";
    case Impact::Medium: return "Medium impact";
    case Impact::Small: return "Small impact";
    }
    return "";
}


