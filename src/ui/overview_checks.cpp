/*
 * Turns the PC's facts, the live readings and the game's requirements into check rows for the
 * Overview. Each row carries a verdict, a flag that marks a bad one as minor, a label, a detail
 * and at most one action. A small function per subject picks the verdict from fixed limits, and
 * the two public row builders put the results in display order. Nothing is opened or changed here:
 * a row only names its action.
 */
#include "ui/overview_checks.h"

#include "game/requirements.h"
#include "sysfacts/fact_texts.h"

namespace {

constexpr const char* DRIVER_UPDATE_DETAIL =
    "Update it from NVIDIA / AMD / Intel: new drivers often fix THE FINALS stutters and crashes";

CheckLine good(std::string label, std::string detail = "") {
    return {Verdict::Good, false, std::move(label), std::move(detail), CheckAction::None};
}
// Bad but minor: the second field is the one requirement_row fills from `minor`.
CheckLine low(std::string label, std::string detail) {
    return {Verdict::Bad, true, std::move(label), std::move(detail), CheckAction::None};
}
CheckLine fix(std::string label, std::string detail) {
    return {Verdict::Bad, false, std::move(label), std::move(detail), CheckAction::None};
}

// Adds one row for the space, and a second one when the disk holds the game and is an HDD. The
// drive type is added to the label once known; until then the label says so only while the probe
// is running.
void add_disk_rows(std::vector<CheckLine>& rows, const DiskInfo& disk, bool probe_running) {
    const double free = disk.free_gb, pct = free_percent(disk);
    std::string label = disk.label + " " + disk.letter + ": " + disk_space_text(disk);
    if (!disk.media.empty())
        label += " - " + disk.media;
    else if (probe_running)
        label += " - checking drive type...";

    // Both limits must hold, gigabytes and percent. 60 GB free at 12 % misses the first test on
    // percent and counts as low; 200 GB free at 8 % misses both and counts as too full.
    if (free >= 50.0 && pct >= 15.0)
        rows.push_back(good(label, "plenty of room"));
    else if (free >= 25.0 && pct >= 10.0)
        rows.push_back(low(label, "getting low: keep at least 50 GB and 15 % free"));
    else
        rows.push_back(fix(label, "too full: Windows updates, the page file, shader caches and game patches need room. "
                                  "Free up space to at least 50 GB and 15 %"));

    if (disk.media == "HDD" && disk.label.find("FINALS") != std::string::npos)
        rows.push_back(fix("THE FINALS is on a hard disk (HDD)",
                           "Unreal Engine 5 streams the map while you play: move the game to an SSD for fewer stutters"));
}

CheckLine monitor_row(const MonitorInfo& m) {
    const std::string size = std::to_string(m.width) + "x" + std::to_string(m.height);
    // Tested first: an unknown rate must not reach the comparison below, which would treat it as a
    // real one.
    if (!refresh_rate_known(m.current_hz)) {
        return {Verdict::Unknown, false, "Main monitor refresh rate unknown (" + size + ")",
                "Windows did not report it: check it in Windows Display settings (Advanced display)",
                CheckAction::OpenDisplaySettings};
    }
    // One hertz apart counts as the highest rate (59 against 60 Hz modes).
    if (static_cast<std::uint64_t>(m.current_hz) + 1 < m.max_hz) {
        // 60 Hz on a monitor that can do 144 comes here, as 61 is below 144; 143 Hz does not.
        CheckLine row = fix("Main monitor runs at " + std::to_string(m.current_hz) + " Hz, but it supports " +
                                std::to_string(m.max_hz) + " Hz at " + size,
                            "Set it to the highest value in Windows Display settings (Advanced display)");
        row.action = CheckAction::OpenDisplaySettings;
        return row;
    }
    return good("Main monitor runs at its highest refresh rate: " + std::to_string(m.current_hz) + " Hz (" + size + ")");
}

CheckLine gpu_row(const GpuInfo& gpu, const LiveReadings& live) {
    std::string label = gpu.name + ": " + driver_text(gpu);
    if (!gpu.driver_date)
        return {Verdict::Unknown, false, label, DRIVER_UPDATE_DETAIL, CheckAction::None};
    const DriverDate& date = *gpu.driver_date;
    // Whole months by the calendar; the day is ignored. A date in the future is not old.
    const long long age = (static_cast<long long>(live.year) - date.year) * 12 +
                          (static_cast<long long>(live.month) - static_cast<long long>(date.month));
    // A driver from November 2023 seen in April 2024 is 12 + (4 - 11) = 5 months old, the first
    // age that counts as low; from 10 months on it is a full problem. The signed types let the
    // month difference go below zero.
    if (age < 5)
        return good(label);
    label += " (" + std::to_string(age) + " months old)";
    return age < 10 ? low(label, DRIVER_UPDATE_DETAIL) : fix(label, DRIVER_UPDATE_DETAIL);
}

CheckLine cpu_row(const LiveReadings& live) {
    const std::string label = live.cpu_name + " (" + std::to_string(live.threads) + " threads)";
    if (live.dual_ccd_x3d)
        return low(label, "dual-chiplet X3D: keep the Balanced plan, Game Mode on and AMD's chipset driver installed "
                          "(it moves games to the cache cores). Zintra Boost skips the tweaks that would get in the way");
    return good(label);
}

CheckLine ram_row(double ram_gb) {
    const std::string label = ram_text(ram_gb);
    // The limits lie below the 16 and 12 GB named in the texts, because Windows can report
    // somewhat less than what is installed: 15.8 GB still passes as 16.
    if (ram_gb >= 15.0)
        return good(label);
    if (ram_gb >= 11.5)
        return low(label, "THE FINALS needs 12 GB minimum, 16 GB recommended: close browsers and Discord video while "
                          "playing");
    return fix(label, "below THE FINALS' 12 GB minimum: expect stutters, more RAM is the biggest upgrade");
}

CheckLine page_file_row(bool on) {
    if (on)
        return good("Page file is on");
    return fix("Page file is switched OFF", "Unreal Engine games can crash without it: set it back to \"Automatically "
                                            "manage\" in System > Advanced > Performance > Virtual memory");
}

Verdict requirement_verdict(RequirementState state) {
    switch (state) {
    case RequirementState::Met: return Verdict::Good;
    case RequirementState::NotMet: return Verdict::Bad;
    case RequirementState::NotSupported: return Verdict::Unknown;
    }
    // Reached only by a value outside the enum; a new state needs its own case above.
    return Verdict::Unknown;
}

// Verdict and texts come from the requirement as they are. Only the Core isolation link becomes an
// action here; with another link the row has none.
CheckLine requirement_row(const Requirement& req) {
    CheckLine row{requirement_verdict(req.state), req.minor, req.check_label, req.check_detail, CheckAction::None};
    if (req.link == SettingsLink::CoreIsolation)
        row.action = CheckAction::OpenCoreIsolation;
    return row;
}

}  // namespace

const char* check_action_label(CheckAction action) {
    switch (action) {
    case CheckAction::None: return "";
    case CheckAction::OpenDisplaySettings: return "Open display settings";
    case CheckAction::OpenCoreIsolation: return "Open Core isolation";
    }
    return "";
}

// Disks come first, then monitor, graphics cards, processor, battery, memory and page file. A
// missing monitor or an empty processor name leaves its row out, and the battery row shows only on
// battery; memory and page file always have one.
std::vector<CheckLine> pc_check_rows(const PcFacts& facts, bool probe_running, const LiveReadings& live) {
    std::vector<CheckLine> rows;
    for (const DiskInfo& disk : facts.disks)
        add_disk_rows(rows, disk, probe_running);
    if (facts.monitor)
        rows.push_back(monitor_row(*facts.monitor));
    for (const GpuInfo& gpu : facts.gpus)
        rows.push_back(gpu_row(gpu, live));
    if (!live.cpu_name.empty())
        rows.push_back(cpu_row(live));
    if (live.on_battery)
        rows.push_back(fix("Laptop is running on battery", "plug it in: on battery Windows and the CPU limit performance "
                                                           "a lot, and the plugged-in tweaks don't apply"));
    rows.push_back(ram_row(live.ram_gb));
    rows.push_back(page_file_row(facts.page_file_on));
    return rows;
}

// One row per requirement, in the order requirements() gives them, then a last row for the game's
// folder, found or not.
std::vector<CheckLine> readiness_check_rows(const Readiness& r, const std::optional<std::string>& game_folder) {
    std::vector<CheckLine> rows;
    for (const Requirement& req : requirements(r))
        rows.push_back(requirement_row(req));
    if (game_folder)
        rows.push_back(good("Game found: " + *game_folder));
    else
        rows.push_back(fix("Game not found: paste its folder in THE FINALS tab", ""));
    return rows;
}

// Counts only the enabled entries: five entries with two switched off give 3.
std::string startup_count_text(const std::vector<StartupEntry>& entries) {
    size_t on = 0;
    for (const StartupEntry& entry : entries)
        if (entry.enabled)
            on++;
    return std::to_string(on) + " apps start with Windows";
}
