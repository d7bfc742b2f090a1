// The Overview's check rows: every verdict rule at and around its thresholds, the label and
// detail texts as the page gives them, and the rows left out when facts are missing.
#include <gtest/gtest.h>

#include "app/carry_out.h"
#include "sysfacts/fact_texts.h"
#include "ui/overview_checks.h"

namespace {

// The texts of the page, written out as the page gives them.
const char* const PLENTY = "plenty of room";
// The middle band: the drive misses 50 GB or 15 % but still has at least 25 GB and 10 %. 120.4 GB
// of 931 GB is ample in gigabytes yet only 12.9 %, so it gets this text.
const char* const GETTING_LOW = "getting low: keep at least 50 GB and 15 % free";
// Given as soon as either lower limit is missed: under 25 GB free, or under 10 % free. The other
// figure cannot make up for it, so 99 GB of 1000 GB (9.9 %) is too full as well.
const char* const TOO_FULL = "too full: Windows updates, the page file, shader caches and game patches need room. Free "
                             "up space to at least 50 GB and 15 %";
const char* const ON_HDD = "THE FINALS is on a hard disk (HDD)";
const char* const ON_HDD_DETAIL =
    "Unreal Engine 5 streams the map while you play: move the game to an SSD for fewer stutters";
const char* const DRIVER_DETAIL =
    "Update it from NVIDIA / AMD / Intel: new drivers often fix THE FINALS stutters and crashes";
// Expected only when the readings carry the dual_ccd_x3d flag. Any other named CPU in the table
// below has an empty detail.
const char* const X3D_DETAIL =
    "dual-chiplet X3D: keep the Balanced plan, Game Mode on and AMD's chipset driver installed (it moves games to the "
    "cache cores). Zintra Boost skips the tweaks that would get in the way";
// The text names 12 and 16 GB, but the rows switch at 11.5 and 15.0 GB as read. A PC that reports
// 11.9 GB therefore gets this advice and not RAM_FIX, and one that reports 15.9 GB gets none.
const char* const RAM_LOW = "THE FINALS needs 12 GB minimum, 16 GB recommended: close browsers and Discord video while "
                            "playing";
const char* const RAM_FIX = "below THE FINALS' 12 GB minimum: expect stutters, more RAM is the biggest upgrade";
const char* const PAGE_FILE_DETAIL = "Unreal Engine games can crash without it: set it back to \"Automatically manage\" "
                                     "in System > Advanced > Performance > Virtual memory";
// Belongs to Memory Integrity being off and not switched on. When it is switched on but not yet
// running, the row asks for a restart instead.
const char* const MI_OFF_DETAIL =
    "Embark's help page (Feb 2026) lists it as required: THE FINALS may not start (System Integrity Violation) "
    "unless it is on. If you ever get a TFAV024/027 error, turn it on in Core isolation";

// The outcome of a row as one value, so that a table cell can state it in one word. Low and Fix
// are both Verdict::Bad and differ only in the row's minor flag.
enum class V { Ok, Low, Fix, NA };

// Folds verdict and minor into one value for comparison. minor is read only for Bad, so a Good or
// Unknown row that has it set by mistake would not be noticed here.
V shown(const CheckLine& row) {
    switch (row.verdict) {
    case Verdict::Good: return V::Ok;
    case Verdict::Bad: return row.minor ? V::Low : V::Fix;
    case Verdict::Unknown: return V::NA;
    }
    // Reached only if verdict holds a value outside the three cases. It also gives every path a
    // return value.
    return V::NA;
}

// A PC without any optional fact: no CPU name, plugged in, 16 GiB, page file on.
LiveReadings plain_live() {
    // The CPU name and the battery flag keep their defaults, which yield neither a CPU row nor a
    // battery row. 16.0 GB is above the 15.0 limit, so the RAM row is Ok.
    LiveReadings live;
    live.ram_gb = 16.0;
    // A fixed month instead of the clock keeps driver ages the same on whatever day the tests run.
    live.year = 2026;
    live.month = 12;
    return live;
}

PcFacts no_facts() {
    PcFacts facts;
    // The page file row is there in every case, so it has to be set to on here, or each test would
    // end with a red row. Disks, monitor and adapters stay empty, which lets a test add one fact
    // and find its row at index 0.
    facts.page_file_on = true;
    return facts;
}

}  // namespace

TEST(OverviewChecks, RoundsHalfToEven) {
    // Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past
    // the tie and gives 3. The rule is the same below zero, where -0.5 gives 0 and -1.5 gives -2.
    const struct { double in; long long out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {930.6, 931}, {0.0, 0}, {-0.5, 0}, {-1.5, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
}

TEST(OverviewChecks, DiskRows) {
    // Ok needs 50 GB and 15 %, Low needs 25 GB and 10 %, and anything less is Fix; all four limits
    // are inclusive, as 50 of 200, 75 of 500 and 25 of 250 show. The verdict uses the unrounded
    // values while the label rounds them: 49.9 GB reads as 50 GB and is still Low, and 24.9 GB
    // reads as 25 GB and is still Fix. A total of 0 must give 0 % and not a division by zero.
    const struct {
        double free, total;
        const char* media;
        const char* label;
        char letter;
        // Matters only while the media type is empty, when the label ends in "checking drive
        // type...". A known type is shown even if the probe is still running, as in the last case.
        bool probe_running;
        V verdict;
        const char* text;
        const char* detail;
    } cases[] = {
        {120.4, 931.0, "SSD", "Windows drive", 'C', false, V::Low,
         "Windows drive C: 120 GB free of 931 GB (13 %) - SSD", GETTING_LOW},
        {60, 500, "", "Windows drive", 'C', false, V::Low, "Windows drive C: 60 GB free of 500 GB (12 %)", GETTING_LOW},
        {30, 1000, "", "Windows drive", 'C', false, V::Fix, "Windows drive C: 30 GB free of 1000 GB (3 %)", TOO_FULL},
        {50, 200, "", "Windows drive", 'C', false, V::Ok, "Windows drive C: 50 GB free of 200 GB (25 %)", PLENTY},
        {75, 500, "", "Windows drive", 'C', false, V::Ok, "Windows drive C: 75 GB free of 500 GB (15 %)", PLENTY},
        {49.9, 100, "", "Windows drive", 'C', false, V::Low, "Windows drive C: 50 GB free of 100 GB (50 %)", GETTING_LOW},
        {25, 250, "", "Windows drive", 'C', false, V::Low, "Windows drive C: 25 GB free of 250 GB (10 %)", GETTING_LOW},
        {24.9, 100, "", "Windows drive", 'C', false, V::Fix, "Windows drive C: 25 GB free of 100 GB (25 %)", TOO_FULL},
        {99, 1000, "", "Windows drive", 'C', false, V::Fix, "Windows drive C: 99 GB free of 1000 GB (10 %)", TOO_FULL},
        {12.5, 0, "", "Windows drive", 'C', false, V::Fix, "Windows drive C: 12 GB free of 0 GB (0 %)", TOO_FULL},
        {13.5, 40.5, "", "THE FINALS drive", 'D', true, V::Fix,
         "THE FINALS drive D: 14 GB free of 40 GB (33 %) - checking drive type...", TOO_FULL},
        {300, 1000, "HDD", "THE FINALS drive", 'D', true, V::Ok, "THE FINALS drive D: 300 GB free of 1000 GB (30 %) - HDD",
         PLENTY},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        // DiskInfo is filled by position, in another order than the table's columns. Free and
        // total are both doubles and media and label both strings, so swapping a pair would still
        // compile.
        facts.disks.push_back(DiskInfo{c.media, c.label, c.free, c.total, c.letter});
        const std::vector<CheckLine> rows = pc_check_rows(facts, c.probe_running, plain_live());
        // Stops the test before rows[0] is read from an empty vector.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].label, c.text);
        EXPECT_EQ(shown(rows[0]), c.verdict) << c.text;
        EXPECT_EQ(rows[0].detail, c.detail) << c.text;
    }
}

// The red HDD row follows a game drive on a hard disk directly, and only such a drive.
TEST(OverviewChecks, HardDiskRowAfterTheGameDrive) {
    // The label decides whether it is a game drive, and a combined Windows and game drive counts
    // as one. An empty media type is not taken for a hard disk, so no row appears before the type
    // is known.
    const struct {
        const char* label;
        const char* media;
        bool hdd_row;
    } cases[] = {
        {"THE FINALS drive", "HDD", true},  {"Windows + THE FINALS drive", "HDD", true},
        {"Windows drive", "HDD", false},    {"THE FINALS drive", "SSD", false},
        {"THE FINALS drive", "", false},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        facts.disks.push_back(DiskInfo{c.media, c.label, 200, 1000, 'D'});
        // This second drive is the marker: it sits at index 2 if the hard disk row was put in
        // between, and moves up to index 1 if not. Both drives have 20 % free, so neither draws
        // attention for its space.
        facts.disks.push_back(DiskInfo{"SSD", "Windows drive", 200, 1000, 'C'});
        const std::vector<CheckLine> rows = pc_check_rows(facts, false, plain_live());
        ASSERT_GE(rows.size(), 3u);
        if (c.hdd_row) {
            EXPECT_EQ(rows[1].label, ON_HDD) << c.label;
            EXPECT_EQ(rows[1].detail, ON_HDD_DETAIL);
            EXPECT_EQ(shown(rows[1]), V::Fix);
            EXPECT_EQ(rows[2].label, "Windows drive C: 200 GB free of 1000 GB (20 %) - SSD");
        } else {
            EXPECT_EQ(rows[1].label, "Windows drive C: 200 GB free of 1000 GB (20 %) - SSD") << c.label << c.media;
        }
    }
}

TEST(OverviewChecks, MonitorRow) {
    // One hertz below the maximum still counts as the highest, because rates such as 59.94 Hz may
    // be reported as 59 or 60. So 59 of 60 is Ok and 60 of 62 is Fix. The unknown check looks at
    // the current rate first: 0 with a maximum of 144 is NA, not Fix.
    const struct {
        std::uint32_t current, max;
        V verdict;
        const char* text;
    } cases[] = {
        {59, 60, V::Ok, "Main monitor runs at its highest refresh rate: 59 Hz (2560x1440)"},
        {60, 61, V::Ok, "Main monitor runs at its highest refresh rate: 60 Hz (2560x1440)"},
        {144, 144, V::Ok, "Main monitor runs at its highest refresh rate: 144 Hz (2560x1440)"},
        {60, 62, V::Fix, "Main monitor runs at 60 Hz, but it supports 62 Hz at 2560x1440"},
        {120, 144, V::Fix, "Main monitor runs at 120 Hz, but it supports 144 Hz at 2560x1440"},
        // 0 and 1 are Windows' "hardware default": the rate is unknown, not the highest.
        {0, 0, V::NA, "Main monitor refresh rate unknown (2560x1440)"},
        {0, 144, V::NA, "Main monitor refresh rate unknown (2560x1440)"},
        {1, 1, V::NA, "Main monitor refresh rate unknown (2560x1440)"},
        {2, 2, V::Ok, "Main monitor runs at its highest refresh rate: 2 Hz (2560x1440)"},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        facts.monitor = MonitorInfo{c.current, c.max, 2560, 1440};
        // The row is copied, since the vector is a temporary that is gone after this statement and
        // a reference into it would dangle.
        const CheckLine row = pc_check_rows(facts, false, plain_live())[0];
        EXPECT_EQ(row.label, c.text);
        EXPECT_EQ(shown(row), c.verdict) << c.text;
        // An unknown rate and a low one both send the user to the display settings, but with
        // different advice. An Ok row must have neither detail nor button.
        if (c.verdict == V::NA) {
            EXPECT_EQ(row.detail, "Windows did not report it: check it in Windows Display settings (Advanced display)");
            EXPECT_EQ(row.action, CheckAction::OpenDisplaySettings);
        } else if (c.verdict == V::Fix) {
            EXPECT_EQ(row.detail, "Set it to the highest value in Windows Display settings (Advanced display)");
            EXPECT_STREQ(check_action_label(row.action), "Open display settings");
            EXPECT_STREQ(check_action_target(row.action), "ms-settings:display-advanced");
        } else {
            EXPECT_EQ(row.detail, "");
            EXPECT_EQ(row.action, CheckAction::None);
        }
    }
}

// Driver age in whole calendar months, the day ignored; seen in the local year and month given.
TEST(OverviewChecks, DriverAge) {
    // Age is the difference in months counted over the years: 2025-12 to 2026-04 is 4 and Ok, 5 to
    // 9 months is Low, and 10 or more is Fix. 2025-12-31 and 2025-12-01 count alike. A date in the
    // future gives a negative age, which is Ok, and the label names an age only from 5 months on.
    const struct {
        int year, month;  // today
        std::optional<DriverDate> date;
        V verdict;
        const char* text;
    } cases[] = {
        {2026, 4, DriverDate{2025, 12, 31}, V::Ok, "GeForce RTX 4070: driver 32.0.15.6094 from 2025-12-31"},
        {2026, 5, DriverDate{2025, 12, 1}, V::Low,
         "GeForce RTX 4070: driver 32.0.15.6094 from 2025-12-01 (5 months old)"},
        {2026, 9, DriverDate{2025, 12, 1}, V::Low,
         "GeForce RTX 4070: driver 32.0.15.6094 from 2025-12-01 (9 months old)"},
        {2026, 10, DriverDate{2025, 12, 1}, V::Fix,
         "GeForce RTX 4070: driver 32.0.15.6094 from 2025-12-01 (10 months old)"},
        {2026, 1, DriverDate{2026, 3, 9}, V::Ok, "GeForce RTX 4070: driver 32.0.15.6094 from 2026-03-09"},
        {2026, 1, std::nullopt, V::NA, "GeForce RTX 4070: driver 32.0.15.6094"},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        facts.gpus.push_back(GpuInfo{"GeForce RTX 4070", "32.0.15.6094", c.date});
        LiveReadings live = plain_live();
        live.year = c.year;
        live.month = c.month;
        const CheckLine row = pc_check_rows(facts, false, live)[0];
        EXPECT_EQ(row.label, c.text);
        EXPECT_EQ(shown(row), c.verdict) << c.text;
        // A driver without a date gets the update advice too, though its verdict is NA; only Ok
        // rows have no detail.
        EXPECT_EQ(row.detail, c.verdict == V::Ok ? "" : DRIVER_DETAIL) << c.text;
    }
}

// What Windows did not give of the driver is left out of the label, never shown as a gap.
TEST(OverviewChecks, DriverWithoutVersionOrDate) {
    // With the version missing, the date alone still decides the verdict: March to April is 1
    // month, so Ok. With both missing the label says "driver unknown" and does not end after the
    // colon.
    const struct {
        const char* version;
        std::optional<DriverDate> date;
        V verdict;
        const char* text;
    } cases[] = {
        {"", DriverDate{2026, 3, 9}, V::Ok, "GeForce RTX 4070: driver from 2026-03-09"},
        {"", std::nullopt, V::NA, "GeForce RTX 4070: driver unknown"},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        facts.gpus.push_back(GpuInfo{"GeForce RTX 4070", c.version, c.date});
        LiveReadings live = plain_live();
        live.year = 2026;
        live.month = 4;
        const CheckLine row = pc_check_rows(facts, false, live)[0];
        EXPECT_EQ(row.label, c.text);
        EXPECT_EQ(shown(row), c.verdict) << c.text;
    }
}

// The rows that follow the hardware: CPU, battery, RAM and page file.
TEST(OverviewChecks, CpuBatteryRamAndPageFile) {
    // An empty CPU name and a PC on mains power leave their rows out, while RAM and page file are
    // listed in every case. RAM is Ok from 15.0, Low from 11.5 and Fix below that, judged before
    // rounding: 14.99 is shown as 15 GB but is Low. 14.5 is shown as 14 GB because ties go to
    // even.
    const struct {
        const char* cpu;
        bool x3d, battery, page_file;
        double ram;
        std::vector<std::tuple<V, std::string, std::string>> rows;
    } cases[] = {
        {"", false, false, true, 16.0, {{V::Ok, "16 GB RAM", ""}, {V::Ok, "Page file is on", ""}}},
        {"AMD Ryzen 9 7950X3D 16-Core Processor", true, false, true, 15.9,
         {{V::Low, "AMD Ryzen 9 7950X3D 16-Core Processor (32 threads)", X3D_DETAIL},
          {V::Ok, "16 GB RAM", ""},
          {V::Ok, "Page file is on", ""}}},
        {"Intel(R) Core(TM) i5-12400F", false, true, false, 11.9,
         {{V::Ok, "Intel(R) Core(TM) i5-12400F (32 threads)", ""},
          {V::Fix, "Laptop is running on battery",
           "plug it in: on battery Windows and the CPU limit performance a lot, and the plugged-in tweaks don't apply"},
          {V::Low, "12 GB RAM", RAM_LOW},
          {V::Fix, "Page file is switched OFF", PAGE_FILE_DETAIL}}},
        {"", false, false, true, 15.0, {{V::Ok, "15 GB RAM", ""}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 14.99, {{V::Low, "15 GB RAM", RAM_LOW}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 11.5, {{V::Low, "12 GB RAM", RAM_LOW}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 14.5, {{V::Low, "14 GB RAM", RAM_LOW}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 11.49, {{V::Fix, "11 GB RAM", RAM_FIX}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 7.9, {{V::Fix, "8 GB RAM", RAM_FIX}, {V::Ok, "Page file is on", ""}}},
        {"", false, false, true, 0.0, {{V::Fix, "0 GB RAM", RAM_FIX}, {V::Ok, "Page file is on", ""}}},
    };
    for (const auto& c : cases) {
        PcFacts facts = no_facts();
        facts.page_file_on = c.page_file;
        LiveReadings live = plain_live();
        live.cpu_name = c.cpu;
        live.dual_ccd_x3d = c.x3d;
        // Set for every case but visible only in the CPU row, so the cases without a CPU name also
        // show that the thread count alone adds no row.
        live.threads = 32;
        live.on_battery = c.battery;
        live.ram_gb = c.ram;
        const std::vector<CheckLine> rows = pc_check_rows(facts, false, live);
        // Must be an ASSERT: the loop below uses the index of rows for c.rows, and a longer result
        // would read past its end.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.cpu << " " << c.ram;
        for (size_t i = 0; i < rows.size(); i++) {
            EXPECT_EQ(shown(rows[i]), std::get<0>(c.rows[i])) << rows[i].label;
            EXPECT_EQ(rows[i].label, std::get<1>(c.rows[i]));
            EXPECT_EQ(rows[i].detail, std::get<2>(c.rows[i])) << rows[i].label;
        }
    }
}

// Missing facts leave their rows out; the order is disks, monitor, adapters, CPU, battery, RAM,
// page file.
TEST(OverviewChecks, RowOrderAndMissingFacts) {
    PcFacts facts = no_facts();
    facts.disks.push_back(DiskInfo{"SSD", "Windows drive", 200, 1000, 'C'});
    facts.monitor = MonitorInfo{144, 144, 1920, 1080};
    // These drivers are 1 and 2 months old against December 2026, so their labels carry no age.
    // Both adapters must appear, in the order they were added.
    facts.gpus.push_back(GpuInfo{"Radeon RX 7800 XT", "31.0.24033.1003", DriverDate{2026, 11, 2}});
    facts.gpus.push_back(GpuInfo{"Intel(R) UHD Graphics 770", "31.0.101.5333", DriverDate{2026, 10, 20}});
    LiveReadings live = plain_live();
    live.cpu_name = "AMD Ryzen 7 7800X3D 8-Core Processor";
    live.threads = 16;
    live.on_battery = true;
    std::vector<std::string> labels;
    for (const CheckLine& row : pc_check_rows(facts, false, live))
        labels.push_back(row.label);
    // Comparing the whole list at once catches a missing, an extra and a misplaced row alike.
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Windows drive C: 200 GB free of 1000 GB (20 %) - SSD",
                          "Main monitor runs at its highest refresh rate: 144 Hz (1920x1080)",
                          "Radeon RX 7800 XT: driver 31.0.24033.1003 from 2026-11-02",
                          "Intel(R) UHD Graphics 770: driver 31.0.101.5333 from 2026-10-20",
                          "AMD Ryzen 7 7800X3D 8-Core Processor (16 threads)",
                          "Laptop is running on battery",
                          "16 GB RAM",
                          "Page file is on",
                      }));
}

TEST(OverviewChecks, ReadinessRows) {
    const char* const secure_boot = "Secure Boot on (required if your PC supports it)";
    const char* const no_game = "Game not found: paste its folder in THE FINALS tab";
    struct Row {
        V verdict;
        std::string label, detail;
    };
    // The first row depends on running and switched_on together: On is Ok whatever the switch
    // says, and Unknown trusts the switch. Off with the switch on means a restart is pending,
    // which is Low like being off altogether.
    const struct {
        TriState running;
        bool switched_on;
        // On is the bad state for test signing and the debugger but the good one for Secure Boot.
        // Unknown drops the first two rows, while the Secure Boot row stays and shows NA.
        TriState test_signing, debugger, secure;
        std::optional<std::string> game;
        std::vector<Row> rows;
        bool core_isolation_button;
    } cases[] = {
        {TriState::On, false, TriState::Off, TriState::Off, TriState::On, std::string("D:\\Games\\THE FINALS"),
         {{V::Ok, "Memory Integrity running", ""},
          {V::Ok, "Driver signature enforcement on", ""},
          {V::Ok, "Kernel debugging off", ""},
          {V::Ok, secure_boot, ""},
          {V::Ok, "Game found: D:\\Games\\THE FINALS", ""}},
         false},
        {TriState::Unknown, true, TriState::Unknown, TriState::Unknown, TriState::Unknown, std::nullopt,
         {{V::Ok, "Memory Integrity switched on", ""}, {V::NA, secure_boot, ""}, {V::Fix, no_game, ""}},
         false},
        {TriState::Unknown, false, TriState::On, TriState::On, TriState::Off, std::nullopt,
         {{V::Low, "Memory Integrity is off", MI_OFF_DETAIL},
          {V::Fix, "Driver test-signing mode is ON",
           "the Elytra anti-cheat needs it off: run \"bcdedit /set testsigning off\" as admin and restart"},
          {V::Fix, "Kernel debugging is ON",
           "the Elytra anti-cheat needs it off: run \"bcdedit /debug off\" as admin and restart"},
          {V::Fix, secure_boot, ""},
          {V::Fix, no_game, ""}},
         true},
        {TriState::Off, true, TriState::Off, TriState::Unknown, TriState::On, std::nullopt,
         {{V::Low, "Memory Integrity is switched on but not running yet", "restart your PC"},
          {V::Ok, "Driver signature enforcement on", ""},
          {V::Ok, secure_boot, ""},
          {V::Fix, no_game, ""}},
         true},
        {TriState::Off, false, TriState::Unknown, TriState::Off, TriState::On, std::nullopt,
         {{V::Low, "Memory Integrity is off", MI_OFF_DETAIL},
          {V::Ok, "Kernel debugging off", ""},
          {V::Ok, secure_boot, ""},
          {V::Fix, no_game, ""}},
         true},
    };
    for (const auto& c : cases) {
        Readiness readiness;
        readiness.hvci_running = c.running;
        readiness.mi_switched_on = c.switched_on;
        readiness.test_signing = c.test_signing;
        readiness.kernel_debugger = c.debugger;
        readiness.secure_boot = c.secure;
        const std::vector<CheckLine> rows = readiness_check_rows(readiness, c.game);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.rows[0].label;
        for (size_t i = 0; i < rows.size(); i++) {
            EXPECT_EQ(shown(rows[i]), c.rows[i].verdict) << rows[i].label;
            EXPECT_EQ(rows[i].label, c.rows[i].label);
            EXPECT_EQ(rows[i].detail, c.rows[i].detail) << rows[i].label;
        }
        // Only the Memory Integrity row, first in the list, is checked for the button. It is there
        // when that row is Low, and an empty label stands for no action.
        EXPECT_STREQ(check_action_label(rows[0].action), c.core_isolation_button ? "Open Core isolation" : "");
        if (c.core_isolation_button) {
            EXPECT_STREQ(check_action_target(rows[0].action), "windowsdefender://coreisolation");
        }
    }
}

TEST(OverviewChecks, StartupCountCountsTheEnabledEntries) {
    // A default entry counts as enabled, so three untouched entries give 3. Switching one off
    // lowers the count though the entry stays in the list.
    std::vector<StartupEntry> entries(3);
    EXPECT_EQ(startup_count_text(entries), "3 apps start with Windows");
    entries[1].enabled = false;
    EXPECT_EQ(startup_count_text(entries), "2 apps start with Windows");
    EXPECT_EQ(startup_count_text({}), "0 apps start with Windows");
}
