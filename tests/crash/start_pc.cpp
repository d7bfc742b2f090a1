/*
 * Fills the simulator with a randomly drawn PC for a trial to start from. One generator feeds the
 * steps in turn, so the same seed gives the same PC with the same standard library, and adding,
 * removing or moving a draw changes what existing seeds produce. The session that follows goes on
 * drawing from that generator. The returned StartPc keeps the game folder and the exact text of
 * the record files, against which the files are checked after the kill.
 */
#include "crash/start_pc.h"

#include <cstdlib>

#include "platform/paths.h"
#include "power/power.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "tweaks/windows_settings.h"
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/records/backup_file.h"

namespace {

const char* const APPDATA = "C:\\Users\\gamer\\AppData\\Roaming";
const char* const PROGRAM_FILES_X86 = "C:\\Program Files (x86)";
const char* const GAME_FOLDER = "D:\\Games\\THE FINALS";
const char* const GAME_EXES[] = {"Discovery.exe", "Discovery\\Binaries\\Win64\\Discovery.exe",
                                 "Discovery\\Binaries\\Win64\\Discovery-d.exe",
                                 "Discovery\\Binaries\\Win64\\Discovery-e.exe"};

// Gives a reference into the caller's array, so the array must outlive its use. The upper bound is
// N - 1 because the distribution includes both ends.
template <class T, size_t N>
const T& pick(std::mt19937& random, const T (&choices)[N]) {
    return choices[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

bool chance(std::mt19937& random, double p) {
    return std::bernoulli_distribution(p)(random);
}

// One of the values a registry target may hold before the program ever ran.
RegValue start_value(std::mt19937& random, const RegTarget& target) {
    // Each case has one chance in six. A value may already be what the tweak wants, or be of a
    // kind the tweak does not expect, and a revert has to bring back either one.
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0:
        return RegValue::Missing();
    case 1:
        return target.want;
    case 2:
        return target.default_value;
    case 3:
        return RegValue::Dword(std::uniform_int_distribution<std::uint32_t>(0, 3)(random));
    case 4: {
        const char* const texts[] = {"0", "1", "user's own text", "C:\\Some\\Path"};
        return RegValue::Str(pick(random, texts));
    }
    default:
        return RegValue::Bin({1, 2, 3});
    }
}

void set_registry_targets(std::mt19937& random) {
    for (const Tweak& tweak : catalog())
        for (const RegTarget& target : tweak.targets)
            (void)write_value(target.root, target.path, target.name, start_value(random, target));
    // The pointer speed the registry gives is also what Windows applied at sign-in.
    const char* const speeds[][3] = {{"6", "10", "1"}, {"0", "0", "0"}, {"4", "12", "2"}};
    // A row holds the three texts in the order of the names below. They are written after the
    // catalog's targets, so they win over a random value drawn for the same name.
    const auto& mouse = pick(random, speeds);
    const char* const names[] = {"MouseThreshold1", "MouseThreshold2", "MouseSpeed"};
    for (int i = 0; i < 3; i++)
        (void)write_value(RegRoot::HKCU, "Control Panel\\Mouse", names[i], RegValue::Str(mouse[i]));
    // The live parameters get the numbers just stored, for example 4, 12 and 2 for the third row.
    // Without this the registry and the running system would disagree before the program had done
    // anything.
    apply_mouse_parameters(std::atoi(mouse[0]), std::atoi(mouse[1]), std::atoi(mouse[2]));
}

void set_dx_settings(std::mt19937& random) {
    const char* const texts[] = {"", "SwapEffectUpgradeEnable=0;", "VRROptimizeEnable=0;SwapEffectUpgradeEnable=1;",
                                 "VRROptimizeEnable=1;", "SwapEffectUpgradeEnable=0;VRROptimizeEnable=0;"};
    // An empty text means that the value does not exist. The others hold one setting or both, in
    // either order, so a switch may meet its own setting first, last or not at all.
    const std::string text = pick(random, texts);
    (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS,
                      text.empty() ? RegValue::Missing() : RegValue::Str(text));
}

// Plans, their values (the catalog's settings: Windows' default, the optimized value or the user's
// own), which plan is active, whether a setting exists at all, hibernation and the power mode.
void set_power(std::mt19937& random) {
    // The changes are made to a copy, which reaches the simulator in one piece through
    // set_powercfg_state.
    PowercfgState power = PowercfgModel::fresh_state();
    for (const Tweak& tweak : catalog()) {
        if (tweak.kind != TweakKind::PowerSetting)
            continue;
        for (const std::string& setting : tweak.power.settings) {
            const std::string key = tweak.power.subgroup + " " + setting;
            // Drawn once per setting, outside the loop over the plans, so a setting is missing
            // from all plans or from none.
            const bool exists = !chance(random, 0.1);
            for (PowerPlan& plan : power.plans) {
                if (!exists) {
                    plan.values.erase(key);
                    continue;
                }
                const std::uint32_t values[] = {tweak.power.want, tweak.power.default_value, 3, 42};
                // Plugged in and on battery are drawn apart, so one may hold the optimized value
                // while the other holds 42. A revert that copied one to the other would then show
                // up.
                plan.values[key] = {pick(random, values), pick(random, values)};
            }
        }
    }
    const char* const plans[] = {BALANCED_SCHEME, "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c",
                                 "a1841308-3541-4fab-bc81-f71556f20b4a"};
    power.active = pick(random, plans);
    power.hibernate = chance(random, 0.7);
    sim::set_powercfg_state(power);
    // Windows keeps HibernateEnabled in step with powercfg's setting.
    (void)write_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled", RegValue::Dword(power.hibernate ? 1 : 0));
    const Guid modes[] = {Guid{}, BEST_PERFORMANCE_OVERLAY,
                          Guid{0x961cc777, 0x2547, 0x4f9d, {0x81, 0x74, 0x7d, 0x86, 0x18, 0x1b, 0x8a, 0x7a}}};
    // Windows refuses a power mode off the Balanced plan, so one is set only there, and after the
    // chosen plan has been made active.
    if (power.active == BALANCED_SCHEME)
        (void)set_overlay(pick(random, modes));
}

void set_desktop(std::mt19937& random) {
    const std::uint32_t words[] = {0, 4, 122, 126, 506, 510};
    // Braces evaluate their items from left to right, which fixes the order of the three draws.
    // Arguments of an ordinary function call have no such order, and a seed could then give
    // different PCs under different compilers.
    sim::set_access_flags(AccessFlags{pick(random, words), pick(random, words), pick(random, words)});
    sim::set_animation_switches(AnimationSwitches{chance(random, 0.5), chance(random, 0.5)});
}

// The game, its executables with or without a GPU choice of the user's, the anti-cheat folders and
// Defender exclusions the user made.
std::optional<std::string> set_game(std::mt19937& random) {
    for (const char* eac : {"EasyAntiCheat_EOS", "EasyAntiCheat"})
        if (chance(random, 0.6))
            sim::add_folder(join_path(PROGRAM_FILES_X86, eac));
    // Without a game there are no executables, GPU choices or exclusions either, but the
    // anti-cheat folders drawn above may still be there.
    if (chance(random, 0.15))
        return std::nullopt;
    sim::add_folder(GAME_FOLDER);
    for (const char* exe : GAME_EXES) {
        // Each executable is drawn by itself, so the folder may hold any mix of the four, even
        // none.
        if (!chance(random, 0.6))
            continue;
        const std::string path = join_path(GAME_FOLDER, exe);
        sim::add_file(path, "MZ");
        const char* const choices[] = {"", "GpuPreference=1;", "GpuPreference=2;"};
        // The GPU choice is stored under the executable's full path as the value name. An empty
        // choice writes nothing, which differs from an empty string in the registry.
        const std::string choice = pick(random, choices);
        if (!choice.empty())
            (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, path, RegValue::Str(choice));
    }
    // The second entry is the game folder in lower case with a closing backslash. Windows takes it
    // for the same folder, but a plain text comparison with GAME_FOLDER would not. The third may
    // name a folder that was not created.
    const char* const own_exclusions[] = {"", "d:\\games\\the finals\\", "C:\\Program Files (x86)\\EasyAntiCheat"};
    const std::string own = pick(random, own_exclusions);
    if (!own.empty())
        (void)write_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths", own,
                          RegValue::Dword(0));
    return std::string(GAME_FOLDER);
}

// What earlier runs of the program left: nothing, a complete record, one that lacks the newer ids,
// or a damaged one; an empty backup or a damaged one, and sometimes a backup.tmp of a cut-off save.
void set_records(std::mt19937& random, StartPc& start) {
    const std::string folder = trial_data_folder();
    // 0 leaves no file, 1 gives a record with all ids, 2 keeps each id with a chance of 0.7, and 3
    // writes a text cut off inside the date.
    const int first_scan_kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (first_scan_kind > 0) {
        FirstScan earlier{"2026-11-02", {}};
        for (const Tweak& tweak : catalog())
            if (first_scan_kind == 1 || chance(random, 0.7))
                earlier.states[tweak.id] = chance(random, 0.5);
        const std::string text = first_scan_kind == 3 ? std::string("{\n  \"date\": \"2026-1") : first_scan_to_json(earlier);
        sim::add_file(join_path(folder, "first_scan.json"), text);
        // The exact text is kept so that the check after the kill can tell an untouched file from
        // a rewritten one. A damaged record thus passes as long as nobody has replaced it.
        start.first_scan_file = text;
    }
    const int backup_kind = std::uniform_int_distribution<int>(0, 3)(random);
    // Two of the four numbers lead here, so half of the PCs start with an empty backup, a quarter
    // with none and a quarter with a damaged one.
    if (backup_kind == 1 || backup_kind == 2) {
        start.backup_file = backup_to_json(Backup{});
        sim::add_file(join_path(folder, "backup.json"), *start.backup_file);
    } else if (backup_kind == 3) {
        start.backup_file = "{\n  \"reg\": {\n    \"game_mode|HKCU|Software\\\\Microsoft\\\\GameBar|AutoGameMode";
        // With this flag the checks accept exactly this unreadable text as backup.json, and later
        // look for a file set aside with the same content.
        start.backup_damaged = true;
        sim::add_file(join_path(folder, "backup.json"), *start.backup_file);
    }
    // The leftover is not noted in StartPc, so the checks do not look for it afterwards.
    if (chance(random, 0.1))
        sim::add_file(join_path(folder, "backup.tmp"), "{\n  \"reg\": {");
}

}  // namespace

std::string trial_data_folder() {
    // Uses the same constant that build_start_pc puts into the APPDATA variable; the two must stay
    // in step.
    return std::string(APPDATA) + "\\ZintraBoost";
}

StartPc build_start_pc(std::mt19937& random) {
    // Trials follow one another in the same process, so without the reset a PC would inherit
    // settings and files from the one before.
    sim::reset();
    sim::set_environment("APPDATA", APPDATA);
    sim::set_environment("ProgramFiles(x86)", PROGRAM_FILES_X86);
    StartPc start;
    // Runs first because it gives the catalog's targets unrelated random values. Where a later
    // step writes the same value, such as HibernateEnabled, the matching one has to win.
    set_registry_targets(random);
    set_dx_settings(random);
    set_power(random);
    set_desktop(random);
    start.game_folder = set_game(random);
    set_records(random, start);
    return start;
}
