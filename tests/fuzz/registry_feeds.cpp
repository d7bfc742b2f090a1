// Registry values of every type and size, at every place the program reads one, handed to the
// readers as Windows stores them (a type and raw bytes, decoded by the registry layer).
#include <string>

#include "fuzz/feeds.h"
#include "fuzz/fuzz_input.h"
#include "game/locator.h"
#include "sysfacts/readiness.h"
#include "sim/sim_pc.h"
#include "startup/hints.h"
#include "startup/startup_entries.h"
#include "sysfacts/adapters.h"
#include "cpu/cpu.h"
#include "sysfacts/page_file.h"
#include "sysfacts/windows_version.h"
#include "text/unicode.h"
#include "tweaks/apply_revert.h"
#include "tweaks/catalog.h"
#include "tweaks/details.h"
#include "tweaks/states.h"
#include "ui/overview_checks.h"
#include "updater/release_source.h"
#include "updater/update_server.h"
#include "updater/url.h"
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/kinds/defender_exclusion_kind.h"
#include "tweaks/kinds/registry_kind.h"

namespace {

struct Place {
    RegRoot root;
    std::string path;
    std::string name;
};

const char* const RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const APPROVED_RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
const char* const DEFENDER_PATHS_KEY = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
// The first of the common folders the search tries on every drive, so that a search ends there.
const char* const GAME_FOLDER = "C:\\SteamLibrary\\steamapps\\common\\THE FINALS";

// Where the readers look, in a fixed order: a record's first byte picks one.
std::vector<Place> places() {
    const std::string adapter = std::string(DISPLAY_CLASS_KEY) + "\\0000";
    const std::string second_adapter = std::string(DISPLAY_CLASS_KEY) + "\\0001";
    std::vector<Place> list = {
        {RegRoot::HKLM, CURRENT_VERSION_KEY, "CurrentBuildNumber"},
        {RegRoot::HKLM, CURRENT_VERSION_KEY, "DisplayVersion"},
        {RegRoot::HKLM, CURRENT_VERSION_KEY, "UBR"},
        {RegRoot::HKLM, adapter, "DriverDesc"},
        {RegRoot::HKLM, adapter, "DriverVersion"},
        {RegRoot::HKLM, adapter, "DriverDate"},
        {RegRoot::HKLM, second_adapter, "DriverDesc"},
        {RegRoot::HKLM, second_adapter, "DriverDate"},
        {RegRoot::HKLM, MEMORY_MANAGEMENT_KEY, "PagingFiles"},
        {RegRoot::HKLM, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString"},
        {RegRoot::HKLM, SECURE_BOOT_KEY, "UEFISecureBootEnabled"},
        {RegRoot::HKLM, MEMORY_INTEGRITY_KEY, "Enabled"},
        {RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath"},
        {RegRoot::HKLM, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
        {RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850", "InstallLocation"},
        {RegRoot::HKLM, UPDATE_SERVER_KEY, UPDATE_SERVER_VALUE},
        {RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS},
        {RegRoot::HKCU, GPU_PREFERENCES_KEY, std::string(GAME_FOLDER) + "\\Discovery.exe"},
        {RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold1"},
        {RegRoot::HKCU, "Control Panel\\Mouse", "MouseSpeed"},
        {RegRoot::HKLM, POWER_KEY, "HibernateEnabled"},
        {RegRoot::HKCU, RUN_KEY, "App"},
        {RegRoot::HKCU, APPROVED_RUN_KEY, "App"},
        {RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Tool"},
        {RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32", "Tool"},
    };
    for (const Tweak& tweak : catalog())
        for (const RegTarget& target : tweak.targets)
            list.push_back({target.root, target.path, target.name});
    return list;
}

// One record: place (1 byte; from 0xF0 on, a value of its own name in the current user's Run key,
// its approval key or Defender's exclusion list), type (1 byte), length (2 bytes, little-endian),
// the data. A named record has its name (1 byte of length, then the bytes) before the type.
void set_values(const std::vector<Place>& list, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t where = data[at++];
        Place place = list[where % list.size()];
        if (where >= 0xF0) {
            if (at >= size)
                return;
            const std::size_t name_length = std::min<std::size_t>(data[at], size - at - 1);
            at++;
            const std::string name = utf8_lossy(std::string_view(reinterpret_cast<const char*>(data + at), name_length));
            place = where % 3 == 0   ? Place{RegRoot::HKCU, RUN_KEY, name}
                    : where % 3 == 1 ? Place{RegRoot::HKCU, APPROVED_RUN_KEY, name}
                                     : Place{RegRoot::HKLM, DEFENDER_PATHS_KEY, name};
            at += name_length;
        }
        if (size - at < 3)
            return;
        const std::uint32_t type = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        at += 3;
        sim::set_raw_value(place.root, place.path, place.name, type,
                           std::vector<std::uint8_t>(data + at, data + at + length));
        at += length;
    }
}

bool reads_registry(TweakKind kind) {
    return kind == TweakKind::Registry || kind == TweakKind::DxSetting || kind == TweakKind::GpuPreference ||
           kind == TweakKind::Hibernate || kind == TweakKind::DefenderExclusion;
}

}  // namespace

void feed_registry_values(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Place> list = places();
    static const std::vector<Tweak> tweaks = catalog();
    sim::reset_registry();
    sim::reset_disks();
    sim::add_file(std::string(GAME_FOLDER) + "\\Discovery.exe");
    // One exclusion at least, so that the list is read from the registry rather than PowerShell.
    sim::set_raw_value(RegRoot::HKLM, DEFENDER_PATHS_KEY, GAME_FOLDER, REG_TYPE_DWORD, {0, 0, 0, 0});
    set_values(list, data, size);

    // The system check.
    PcFacts facts;
    facts.gpus = read_gpus();
    facts.page_file_on = read_page_file_on();
    LiveReadings live;
    live.cpu_name = read_cpu_name();
    live.dual_ccd_x3d = is_dual_ccd_x3d(live.cpu_name);
    live.year = 2026;
    live.month = 12;
    (void)pc_check_rows(facts, false, live);
    fuzz_check(read_windows_version().rfind("Windows 1", 0) == 0, "the Windows version text does not name Windows");
    const Readiness readiness = check_readiness();
    (void)readiness_check_rows(readiness, std::string(GAME_FOLDER));

    // The game, the update server, the startup items.
    (void)steam_roots();
    (void)locate_game();
    const Result<std::string> base = usable_base_address(configured_update_server(built_in_release().server));
    if (base.ok())
        fuzz_check(is_https_address(base.value()), "an update server that is not https was taken");
    for (const StartupEntry& entry : read_startup_entries())
        (void)hint_for(entry);

    // The tweaks: detection, the rows' texts and tooltips, and the mouse refresh after a switch.
    const Backup backup;
    const FirstScan first_scan;
    const std::optional<std::string> game = std::string(GAME_FOLDER);
    for (const Tweak& tweak : tweaks) {
        if (!reads_registry(tweak.kind))
            continue;  // powercfg and SystemParametersInfo answer those; their own feeds cover them
        const TweakState state =
            detect_state(tweak, DetectionContext{backup, game, live.dual_ccd_x3d, run_powercfg, std::vector<std::string>{}});
        (void)state_text(tweak, state, backup, first_scan, live.dual_ccd_x3d);
        (void)tweak_details(tweak, game, ScanReadings{});
    }
    (void)dx_settings();
    (void)current_exclusions();
    refresh_mouse();
    sim::clear_tool_calls();
}
