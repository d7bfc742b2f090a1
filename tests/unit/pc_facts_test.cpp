/*
 * Checks the readers of PC facts against a simulated PC: a test seeds the registry, display,
 * disks, memory or tools through the sim calls, runs a reader and compares its answer with values
 * written out by hand. The parsers and text builders (driver date, page file value, probe script
 * and output, version text) get their input directly. The simulated state is shared by the whole
 * process, so the fixture resets it around each of its tests. The last test runs scan_facts, which
 * joins the single readers' facts in one struct.
 */
#include <gtest/gtest.h>

#include "commands/tool_calls.h"
#include "sim/sim_pc.h"
#include "sysfacts/adapters.h"
#include "sysfacts/disks.h"
#include "sysfacts/live_readings.h"
#include "sysfacts/monitor.h"
#include "sysfacts/page_file.h"
#include "sysfacts/probe.h"
#include "sysfacts/scan.h"
#include "sysfacts/windows_version.h"

namespace {

// The ull suffix makes the product 64-bit, so 400 * GIB further down does not wrap as a 32-bit
// number would.
constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
// The class key of display adapters. Each adapter has a four-digit subkey, which the tests append
// as "\\0000" and so on.
const std::string CLASS_KEY = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";

// Resets on both sides: before, so that nothing left by an earlier test is read as a fact; after,
// so that a test without this fixture does not start with these seeds.
class PcFactsTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    // ASSERT_TRUE returns from this helper only. A refused write is recorded as a failure, but the
    // calling test goes on.
    static void set(const std::string& path, const std::string& name, const RegValue& value) {
        ASSERT_TRUE(write_value(RegRoot::HKLM, path, name, value).ok());
    }
    // A null version or date leaves the registry value absent, which is not the same as storing an
    // empty string.
    static void adapter(const char* index, const std::string& desc, const char* version = nullptr,
                        const char* date = nullptr) {
        set(CLASS_KEY + "\\" + index, "DriverDesc", RegValue::Str(desc));
        if (version)
            set(CLASS_KEY + "\\" + index, "DriverVersion", RegValue::Str(version));
        if (date)
            set(CLASS_KEY + "\\" + index, "DriverDate", RegValue::Str(date));
    }
};

}  // namespace

TEST_F(PcFactsTest, MonitorTakesTheBestRateAtTheSameResolutionOnly) {
    struct Case {
        const char* name;
        std::optional<DisplayMode> current;
        std::vector<DisplayMode> modes;
        std::optional<MonitorInfo> expected;
    };
    // In the first row the size 2560x1440 must match in width and height, so 165 Hz wins, while
    // 240 Hz at 1920x1080 and 200 Hz at 2560x1080 are passed over. The maximum starts from the
    // current rate: a list with only 60 Hz leaves 144 as it is, and an empty list gives the
    // current rate twice. Without a current mode there is no answer, whatever the list holds.
    const Case cases[] = {
        {"165 Hz at the same size, 240 Hz only smaller", DisplayMode{2560, 1440, 144},
         {{2560, 1440, 60}, {1920, 1080, 240}, {2560, 1440, 165}, {2560, 1440, 120}, {2560, 1080, 200}},
         MonitorInfo{144, 165, 2560, 1440}},
        {"enumeration fails at index 0", DisplayMode{1920, 1080, 60}, {}, MonitorInfo{60, 60, 1920, 1080}},
        {"no lower rate wins", DisplayMode{1920, 1080, 144}, {{1920, 1080, 60}}, MonitorInfo{144, 144, 1920, 1080}},
        {"no current mode", std::nullopt, {{1920, 1080, 60}}, std::nullopt},
    };
    for (const Case& c : cases) {
        sim::set_display(c.current, c.modes);
        EXPECT_EQ(read_main_monitor(), c.expected) << c.name;
    }
}

TEST_F(PcFactsTest, MonitorAsksForAtMost5001Modes) {
    // The list is longer than the limit, so it is the reader that stops, not the end of the list.
    // Indexes 0 to 5000 make 5001 queries.
    std::vector<DisplayMode> endless(6000, DisplayMode{1920, 1080, 60});
    endless[5000].hz = 100;  // index 5000 is the last one asked
    endless[5001].hz = 240;  // never seen
    sim::set_display(DisplayMode{1920, 1080, 60}, endless);
    const std::optional<MonitorInfo> monitor = read_main_monitor();
    ASSERT_TRUE(monitor);
    // 100 shows that index 5000 still counts, and that the 240 of index 5001 does not.
    EXPECT_EQ(monitor->max_hz, 100u);
    EXPECT_EQ(sim::display_mode_queries(), 5001);
}

TEST(DriverDate, MonthDayYearWithThreePlainParts) {
    // The text is month-day-year while DriverDate is year, month, day, so "10-5-2024" becomes
    // {2024, 10, 5}. A plus sign before a part is accepted, but a space at the end spoils the
    // whole date, as nothing is trimmed. 4294967296 is 2^32, one more than 32 bits hold: it must
    // be refused and not wrap round to 0.
    const std::pair<const char*, std::optional<DriverDate>> cases[] = {
        {"10-5-2024", DriverDate{2024, 10, 5}},
        {"6-21-2024", DriverDate{2024, 6, 21}},
        {"+6-+21-+2024", DriverDate{2024, 6, 21}},
        {"1-2--5", std::nullopt},  // a minus sign makes a fourth part
        {"10/5/2024", std::nullopt},
        {"10-5", std::nullopt},
        {"10-5-2024-1", std::nullopt},
        {"10-5-2024 ", std::nullopt},
        {"-10-5-2024", std::nullopt},
        {"10--2024", std::nullopt},
        {"4294967296-1-2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parse_driver_date(text), expected) << text;
}

TEST_F(PcFactsTest, AdaptersFromTenKeysWithoutSoftwareAdaptersOrRepeats) {
    // Only 0001, 0008 and 0009 may be left at the end. The basic display and render adapters go by
    // their names, and the virtual ones go whether the word is written "Virtual" or "VIRTUAL".
    adapter("0000", "Microsoft Basic Display Adapter", "10.0", "6-21-2006");
    adapter("0001", "NVIDIA GeForce RTX 4070", "32.0.15.6094", "8-14-2024");
    adapter("0002", "Microsoft Basic Render Driver");
    adapter("0003", "Parsec Virtual Display Adapter");
    // The first key with a name wins: the older version and date given here must not replace those
    // of 0001.
    adapter("0004", "NVIDIA GeForce RTX 4070", "31.0", "1-1-2023");  // the same name again
    set(CLASS_KEY + "\\0005", "DriverDesc", RegValue::Dword(1));     // not a string
    // Key 0006 is left out on purpose. The gap must not end the reading, or 0008 and 0009 would be
    // lost.
    adapter("0007", "Some VIRTUAL Adapter");
    set(CLASS_KEY + "\\0008", "DriverDesc", RegValue::Str("AMD Radeon RX 7800 XT"));
    set(CLASS_KEY + "\\0008", "DriverVersion", RegValue::Dword(3));
    set(CLASS_KEY + "\\0008", "DriverDate", RegValue::Str("2024/10/05"));
    adapter("0009", "Intel(R) UHD Graphics 770", "31.0.101.5186", "12-1-2023");
    adapter("0010", "Past the tenth key");

    const std::vector<GpuInfo> gpus = read_gpus();
    // 0000 to 0009 are ten keys, so 0010 is the eleventh. Nothing in its name would filter it out,
    // so a count of 3 also proves the limit.
    ASSERT_EQ(gpus.size(), 3u);
    EXPECT_EQ(gpus[0].name, "NVIDIA GeForce RTX 4070");
    EXPECT_EQ(gpus[0].driver_version, "32.0.15.6094");
    EXPECT_EQ(gpus[0].driver_date, (DriverDate{2024, 8, 14}));
    EXPECT_EQ(gpus[1].name, "AMD Radeon RX 7800 XT");
    // A version that is a number reads as empty text, and a date with slashes as no date. Neither
    // costs the adapter its place in the list.
    EXPECT_EQ(gpus[1].driver_version, "");
    EXPECT_FALSE(gpus[1].driver_date);
    EXPECT_EQ(gpus[2].name, "Intel(R) UHD Graphics 770");
    EXPECT_EQ(gpus[2].driver_date, (DriverDate{2023, 12, 1}));
}

TEST_F(PcFactsTest, PageFileRule) {
    // Puts the text's UTF-16 bytes in a binary value, so the rule is tested on raw bytes beside
    // strings, a number and an absent value.
    const auto multi = [](const std::string& text) { return RegValue::Bin(sim::utf16_bytes(text, true)); };
    std::vector<std::uint8_t> odd = sim::utf16_bytes("", false);
    odd.push_back('C');  // an odd last byte is ignored
    const std::pair<RegValue, bool> cases[] = {
        {multi("C:\\pagefile.sys 0 0"), true},
        {multi("?:\\pagefile.sys"), true},
        {RegValue::Bin({0, 0, 0, 0}), false},  // present but empty
        {RegValue::Bin({}), false},
        {RegValue::Bin(odd), false},
        {multi(" :\\ "), false},
        {multi("\xC3\xA9"), true},  // a letter beyond ASCII
        {RegValue::Str("  "), false},
        {RegValue::Str(" C:\\pagefile.sys "), true},
        {RegValue::Dword(0), true},
        {RegValue::Missing(), true},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(page_file_configured(cases[i].first), cases[i].second) << "case " << i;

    // The same rule applied to the registry. The value is read anew by each call: on while it is
    // absent, off once an empty list is written.
    EXPECT_TRUE(read_page_file_on());  // absent value
    set("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", "PagingFiles", multi(""));
    EXPECT_FALSE(read_page_file_on());
}

TEST_F(PcFactsTest, DriveCandidatesAndLabels) {
    sim::set_disk('C', DiskBytes{100 * GIB, 400 * GIB});
    sim::set_disk('D', DiskBytes{GIB / 2, 2 * GIB});
    // candidates are the letters to ask about; disks are those that answered, with their labels.
    struct Case {
        std::optional<std::string> game;
        std::vector<char> candidates;
        std::vector<std::pair<char, std::string>> disks;
    };
    // C always comes first, and the game's letter is added in upper case if it is another one.
    // When both are C, one disk gets the joint label. A network path has no drive letter, so it
    // adds no candidate, and an empty path counts like none. E stays a candidate, because it is
    // read_disks that drops a drive without an answer.
    const Case cases[] = {
        {std::nullopt, {'C'}, {{'C', "Windows drive"}}},
        {"d:\\Games\\THE FINALS", {'C', 'D'}, {{'C', "Windows drive"}, {'D', "THE FINALS drive"}}},
        {"c:\\Games\\THE FINALS", {'C'}, {{'C', "Windows + THE FINALS drive"}}},
        {"\\\\server\\games\\THE FINALS", {'C'}, {{'C', "Windows drive"}}},
        {"E:\\THE FINALS", {'C', 'E'}, {{'C', "Windows drive"}}},  // E: cannot be queried
        {"", {'C'}, {{'C', "Windows drive"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drive_candidates(c.game), c.candidates) << c.game.value_or("none");
        std::vector<std::pair<char, std::string>> got;
        for (const DiskInfo& disk : read_disks(drive_candidates(c.game), c.game))
            got.emplace_back(disk.letter, disk.label);
        EXPECT_EQ(got, c.disks) << c.game.value_or("none");
    }

    // Sizes are given in units of 1024^3 bytes, so GIB / 2 reads as 0.5. The media type is still
    // empty here; apply_probe_media fills it in from the probe.
    const std::vector<DiskInfo> disks = read_disks({'C', 'D'}, "D:\\x");
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_DOUBLE_EQ(disks[0].free_gb, 100.0);
    EXPECT_DOUBLE_EQ(disks[0].total_gb, 400.0);
    EXPECT_DOUBLE_EQ(disks[1].free_gb, 0.5);
    EXPECT_EQ(disks[1].media, "");

    sim::set_disk('C', std::nullopt);  // C: cannot be queried: only the game drive is left
    // A drive without an answer leaves no empty entry, so D moves to index 0. Disks have to be
    // told apart by their letter, not by their place in the candidates.
    const std::vector<DiskInfo> game_only = read_disks(drive_candidates("d:\\g"), "d:\\g");
    ASSERT_EQ(game_only.size(), 1u);
    EXPECT_EQ(game_only[0].letter, 'D');
    EXPECT_EQ(game_only[0].label, "THE FINALS drive");
    EXPECT_FALSE(disk_space('C'));
}

TEST(ProbeScript, IsTheExactScriptWithOneLinePerLetter) {
    // Each query has its own try with an empty catch, so one that fails prints nothing and the
    // others still answer. The prefixes 'hvci=' and 'mediaC=' are the ones parse_probe_output
    // looks for, so script and parser must change together.
    EXPECT_EQ(probe_script({'C', 'D'}),
              "try { $g = Get-CimInstance -Namespace root\\Microsoft\\Windows\\DeviceGuard -ClassName Win32_DeviceGuard "
              "-ErrorAction Stop; 'hvci=' + [int]($g.SecurityServicesRunning -contains 2) } catch {}\n"
              "try { $p = Get-Partition -DriveLetter C -ErrorAction Stop; $d = Get-PhysicalDisk | Where-Object "
              "{ $_.DeviceId -eq [string]$p.DiskNumber }; 'mediaC=' + $d.MediaType } catch {}\n"
              "try { $p = Get-Partition -DriveLetter D -ErrorAction Stop; $d = Get-PhysicalDisk | Where-Object "
              "{ $_.DeviceId -eq [string]$p.DiskNumber }; 'mediaD=' + $d.MediaType } catch {}\n");
}

TEST(ProbeOutput, ParsesMediaAndHvciLines) {
    using Media = std::vector<std::pair<char, std::string>>;
    struct Case {
        const char* output;
        Media media;
        TriState hvci;
    };
    // Only the exact words SSD and HDD count: "ssd", "SCM" and "Unspecified" are dropped. In
    // "mediaCD= HDD =x" the letter is the one character after "media", and the type is the text
    // between the first two equals signs, trimmed, which gives C and HDD. An hvci line means On
    // only if it is exactly "hvci=1", so "hvci=10" is Off. Unknown is left for output with no such
    // line.
    const Case cases[] = {
        {"mediaC=SSD\r\nmediaD=Unspecified\r\nhvci=1\r\n", {{'C', "SSD"}}, TriState::On},
        {"hvci=0\n", {}, TriState::Off},
        {"mediaC=SSD\nmediaD=HDD", {{'C', "SSD"}, {'D', "HDD"}}, TriState::Unknown},
        {"hvci=1\r\nhvci=0\r\n", {}, TriState::Off},             // a later line wins
        {"hvci=10\n", {}, TriState::Off},                         // not exactly six characters
        {"  hvci=1  \n", {}, TriState::On},                       // trimmed first
        {"hvci\nmedi\nmedia\n", {}, TriState::Unknown},           // four characters or fewer are skipped
        {"media=SSD\nmediaCD= HDD =x\nmediaE=\nmediaF\n", {{'C', "HDD"}}, TriState::Unknown},
        {"mediaC=ssd\nmediaD=SCM\nmediaG=SSD\r", {{'G', "SSD"}}, TriState::Unknown},
        {"noise line\r\n\xFF\xFE\r\n", {}, TriState::Unknown},
        {"", {}, TriState::Unknown},
    };
    for (const Case& c : cases) {
        const ProbeFacts facts = parse_probe_output(c.output);
        EXPECT_EQ(facts.media, c.media) << c.output;
        EXPECT_EQ(facts.hvci_running, c.hvci) << c.output;
    }
}

TEST_F(PcFactsTest, ProbeRunsPowershellAndFailsToNothing) {
    PowershellConfig config;
    config.hvci_running = true;
    config.media = {{'C', "SSD"}, {'D', "Unspecified"}};
    sim::set_powershell_config(config);
    const ProbeFacts facts = run_probe({'C', 'D'});
    EXPECT_EQ(facts.media, (std::vector<std::pair<char, std::string>>{{'C', "SSD"}}));
    EXPECT_EQ(facts.hvci_running, TriState::On);
    // One PowerShell start has to answer for both drives and Memory Integrity together.
    ASSERT_EQ(sim::tool_calls().size(), 1u);
    EXPECT_EQ(sim::tool_calls()[0].program, "powershell");
    EXPECT_EQ(sim::tool_calls()[0].args, powershell_args(probe_script({'C', 'D'})));

    sim::set_tool("powershell", sim::Tool());  // PowerShell cannot be started
    // A failed start is no error for the caller: the facts look as if the output had been empty.
    // Unknown keeps this apart from Off, which is a real answer.
    const ProbeFacts none = run_probe({'C'});
    EXPECT_TRUE(none.media.empty());
    EXPECT_EQ(none.hvci_running, TriState::Unknown);
}

TEST(ProbeMedia, FirstPairOfTheLetterWinsAndOthersKeepTheirs) {
    // D starts with a type already set, to show that a disk without a pair in the probe keeps what
    // it has.
    std::vector<DiskInfo> disks{{"", "Windows drive", 1, 2, 'C'}, {"HDD", "THE FINALS drive", 1, 2, 'D'}};
    // C takes SSD from its first pair and ignores the second. The pair for E matches no disk and
    // changes nothing.
    apply_probe_media(disks, ProbeFacts{{{'C', "SSD"}, {'C', "HDD"}, {'E', "SSD"}}, TriState::Unknown});
    EXPECT_EQ(disks[0].media, "SSD");
    EXPECT_EQ(disks[1].media, "HDD");
}

TEST(WindowsVersion, NameFromTheBuildAndTheExactText) {
    struct Case {
        const char* build;
        const char* display;
        const char* ubr;
        const char* expected;
    };
    // The name depends on the build number alone: 22000 is already Windows 11, 19045 is still 10.
    // An empty display version leaves two spaces in a row, which belong to the exact text.
    // "+22621" is printed as the number 22621, and "abc" counts as 0.
    const Case cases[] = {
        {"22631", "23H2", "4890", "Windows 11 23H2 (build 22631.4890)"},
        {"22000", "21H2", "1", "Windows 11 21H2 (build 22000.1)"},
        {"19045", "22H2", "5371", "Windows 10 22H2 (build 19045.5371)"},
        {"19045", "", "5371", "Windows 10  (build 19045.5371)"},
        {"+22621", "22H2", "", "Windows 11 22H2 (build 22621)"},  // no update number: no dot for it
        {"abc", "", "", "Windows 10  (build 0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows_version_text(c.build, c.display, c.ubr), c.expected);
}

TEST_F(PcFactsTest, WindowsVersionReadsTextsAndNumbers) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    set(key, "CurrentBuildNumber", RegValue::Str("22631"));
    set(key, "DisplayVersion", RegValue::Str("23H2"));
    set(key, "UBR", RegValue::Dword(4890));
    EXPECT_EQ(read_windows_version(), "Windows 11 23H2 (build 22631.4890)");
    set(key, "DisplayVersion", RegValue::Bin({1}));
    // A display version of the wrong type reads as empty text, and the rest of the line stays.
    EXPECT_EQ(read_windows_version(), "Windows 11  (build 22631.4890)");
}

TEST_F(PcFactsTest, LiveReadings) {
    set("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
        RegValue::Str(" AMD Ryzen 9 7950X3D 16-Core Processor  "));
    sim::set_logical_processors(32);
    sim::set_installed_memory(31 * GIB + GIB / 2);
    sim::set_local_time(LocalTime{2026, 4, 1, 0, 0, 0});
    LiveReadings live = read_live_readings();
    EXPECT_EQ(live.cpu_name, "AMD Ryzen 9 7950X3D 16-Core Processor");
    EXPECT_TRUE(live.dual_ccd_x3d);
    EXPECT_EQ(live.threads, 32u);
    EXPECT_FALSE(live.on_battery);
    EXPECT_DOUBLE_EQ(live.ram_gb, 31.5);
    EXPECT_EQ(live.year, 2026);
    EXPECT_EQ(live.month, 4);

    sim::set_installed_memory(std::nullopt);
    // Memory that Windows does not report becomes 0.0, so 0 means unknown here and not an amount.
    EXPECT_EQ(read_live_readings().ram_gb, 0.0);

    // Only a first number of 0 together with a second that is neither 128 nor 255 means battery.
    // No status at all counts as plugged in.
    const std::pair<std::optional<PowerStatus>, bool> battery[] = {
        {PowerStatus{0, 1}, true},     {PowerStatus{1, 1}, false},   {PowerStatus{0, 128}, false},
        {PowerStatus{0, 255}, false},  {PowerStatus{255, 8}, false}, {std::nullopt, false},
    };
    for (const auto& [status, expected] : battery)
        EXPECT_EQ(is_on_battery(status), expected);
}

TEST_F(PcFactsTest, ScanGathersEveryFact) {
    // Only D is seeded, yet two disks are expected, because the simulated PC has a C drive after a
    // reset. The monitor and the page file are also read from that default state.
    sim::set_disk('D', DiskBytes{10 * GIB, 20 * GIB});
    adapter("0000", "GPU", "1.0", "1-2-2025");
    const PcFacts facts = scan_facts("D:\\Games\\THE FINALS");
    EXPECT_EQ(facts.monitor, (MonitorInfo{60, 60, 1920, 1080}));
    ASSERT_EQ(facts.gpus.size(), 1u);
    EXPECT_TRUE(facts.page_file_on);
    ASSERT_EQ(facts.disks.size(), 2u);
    EXPECT_EQ(facts.disks[1].label, "THE FINALS drive");
}
