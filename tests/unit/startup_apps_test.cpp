/*
 * Checks the list of programs that start with Windows, from the small helpers up to reading and
 * switching real entries. The plain TEST cases cover the approval flag's bytes, lower-casing,
 * sorting and the hint table without a registry. The StartupEntries cases fill the simulated
 * registry, environment and startup folder first, then call read_startup_entries, and some pass an
 * entry on to set_startup_enabled. A switch has to show in three places: the returned Outcome, the
 * entry in memory and the stored flag.
 */
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "startup/approval_flag.h"
#include "startup/hints.h"
#include "startup/startup_entries.h"
#include "text/lower_case.h"

namespace {

const char* const HKCU_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const HKLM_RUN = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const HKLM_RUN32 = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
// Used under both roots: the flag of a Run entry lives under the same root as the entry itself.
const char* const APPROVED_RUN = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Holds the flags for entries from the 32-bit Run key, which are kept apart from those of the
// 64-bit one.
const char* const APPROVED_RUN32 = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32";
const char* const APPROVED_FOLDER =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";
const char* const APPDATA = "C:\\Users\\Ada\\AppData\\Roaming";
const char* const STARTUP_FOLDER = "C:\\Users\\Ada\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";

// 1 January 1970 as a FILETIME, which counts steps of 100 nanoseconds from 1 January 1601.
constexpr std::uint64_t UNIX_EPOCH_FILETIME = 116444736000000000ull;

// Stores the text as UTF-16 with its terminator. The type can be changed to REG_EXPAND_SZ for
// commands that contain environment variables.
void set_string(RegRoot root, const char* key, const std::string& name, const std::string& text,
                std::uint32_t type = REG_TYPE_SZ) {
    sim::set_raw_value(root, key, name, type, sim::utf16_bytes(text, true));
}

void set_flag(RegRoot root, const char* key, const std::string& name, std::vector<std::uint8_t> bytes) {
    sim::set_raw_value(root, key, name, REG_TYPE_BINARY, std::move(bytes));
}

// Builds an entry for tests that look only at name and command; the other fields keep their
// defaults.
StartupEntry named(std::string name, std::string command = "") {
    StartupEntry entry;
    entry.name = std::move(name);
    entry.command = std::move(command);
    return entry;
}

std::vector<std::string> names_of(const std::vector<StartupEntry>& entries) {
    std::vector<std::string> names;
    for (const StartupEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

class StartupEntries : public ::testing::Test {
protected:
    // The simulated PC is global, so values, folder entries, the clock and denied keys would
    // otherwise carry over into the next test.
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

}  // namespace

TEST(ApprovalFlag, OnExactlyWhenBitZeroOfTheFirstByteIsClear) {
    struct Case {
        const char* what;
        RegValue flag;
        bool on;
    };
    // Only a binary value with an odd first byte switches an entry off. So 0x06 is on and 0x07 is
    // off, later bytes do not matter, and an empty, missing or differently typed value counts as
    // on, even the string "03" or the DWORD 3.
    const Case cases[] = {
        {"02", RegValue::Bin({0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), true},
        {"03", RegValue::Bin({0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), false},
        {"06", RegValue::Bin({0x06}), true},
        {"07", RegValue::Bin({0x07}), false},
        {"odd later bytes only", RegValue::Bin({0x02, 0x01, 0x01}), true},
        {"empty binary", RegValue::Bin({}), true},
        {"string", RegValue::Str("03"), true},
        {"dword 3", RegValue::Dword(3), true},
        {"missing", RegValue::Missing(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(approval_allows_start(c.flag), c.on) << c.what;
}

// The layout is a state byte of 2 or 3, three zero bytes, then eight bytes for the time, lowest
// byte first. 0x01DB4E2A12345678 is therefore stored as 78 56 34 12 2A 4E DB 01. When switched on,
// the time is left as zeros whatever the clock says.
TEST(ApprovalFlag, TwelveBytesWithTheSwitchingTimeWhenOff) {
    struct Case {
        const char* what;
        bool on;
        std::uint64_t now;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"on", true, 0x01DB4E2A12345678ull, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"off", false, 0x01DB4E2A12345678ull, {0x03, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x2A, 0x4E, 0xDB, 0x01}},
        // 1 January 1960: a clock set before 1970 stores that date as it is.
        {"off before 1970", false, 113288544000000000ull,
         {0x03, 0, 0, 0, 0x00, 0xC0, 0x3D, 0x9E, 0x54, 0x7B, 0x92, 0x01}},
        {"on before 1970", true, 113288544000000000ull, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(approval_bytes(c.on, c.now), c.bytes) << c.what;
}

TEST(LowerCase, UnicodeLowerCaseOfEachCharacter) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"SteamVR", "steamvr"},
        {"\xC3\x89MILE \xC3\x96l", "\xC3\xA9mile \xC3\xB6l"},                  // ÉMILE Öl
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},  // ΣΟΦΙΑ
        {"\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8"},              // ПРИ
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},                               // İ becomes two characters
        {"\xC4\x80\xC4\x81\xC4\x82", "\xC4\x81\xC4\x81\xC4\x83"},              // Ā ā Ă (every other one)
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                              // Deseret, outside the BMP
        {"\xE2\x84\xAA", "k"},                                                 // Kelvin sign
        {"already lower 123 \xE2\x82\xAC", "already lower 123 \xE2\x82\xAC"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unicode_lower(c.in), c.out) << c.in;
}

TEST(SortByName, CaseInsensitiveBytewiseAndStable) {
    struct Case {
        const char* what;
        std::vector<std::string> in, out;
    };
    // Names are compared by the bytes of their lower-case form, but the entries keep their own
    // spelling. "Steam Helper" comes before "SteamA" because a space (0x20) is less than "a"
    // (0x61). Names that differ only in case are equal, so they must stay in the order they were
    // read.
    const Case cases[] = {
        {"letter case ignored", {"beta", "Alpha", "Gamma"}, {"Alpha", "beta", "Gamma"}},
        {"same name in other case keeps reading order", {"steam", "Zed", "STEAM", "Steam"},
         {"steam", "STEAM", "Steam", "Zed"}},
        {"a prefix comes first", {"SteamVR", "Steam", "Ste"}, {"Ste", "Steam", "SteamVR"}},
        {"space before letters", {"Steam Helper", "SteamA", "Steam"}, {"Steam", "Steam Helper", "SteamA"}},
        // Bytes compare unsigned: é (C3 A9) after every ASCII letter.
        {"multi-byte after ASCII", {"\xC3\x89lan", "Zeta", "eta"}, {"eta", "Zeta", "\xC3\x89lan"}},
        {"empty name first", {"a", ""}, {"", "a"}},
    };
    for (const Case& c : cases) {
        std::vector<StartupEntry> entries;
        for (const std::string& name : c.in)
            entries.push_back(named(name));
        // Sorts the entries in place; the names are then pulled out only for the comparison.
        sort_by_name(entries);
        EXPECT_EQ(names_of(entries), c.out) << c.what;
    }
}

// The text searched is the name and the command together, without regard to case. Patterns match
// anywhere in it, even inside a word, so the order of the table decides when several fit.
TEST(HintFor, FirstMatchingRowOfTheTableWins) {
    struct Case {
        StartupEntry entry;
        std::optional<std::string> text;
        bool keep_on;
    };
    // "Helper" has both NVIDIA and discord in its command and gets the NVIDIA hint, so that row
    // stands earlier in the table. "Knowledge Base" matches through the "edge" in its first word,
    // and "Print jobs" through "obs". Adding a short pattern or moving a row can therefore change
    // the hint of unrelated programs.
    const Case cases[] = {
        {named("Steam", "\"C:\\Program Files (x86)\\Steam\\steam.exe\" -silent"),
         "Steam: safe to switch off, it opens when you start a game", false},
        {named("RtkAudUService64", "C:\\Windows\\System32\\RtkAudUService64.exe"), "Realtek audio: keep on", true},
        {named("Helper", "C:\\NVIDIA\\x.exe --discord"), "NVIDIA driver tools: keep on", true},
        {named("MicrosoftEdgeAutoLaunch_0123ABCD", "\"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\""),
         "Microsoft Edge pre-loading: safe to switch off", false},
        {named("Knowledge Base"), "Microsoft Edge pre-loading: safe to switch off", false},
        {named("Print jobs"), "OBS: safe to switch off, open it when you record", false},
        {named("SteamVR"), "Steam: safe to switch off, it opens when you start a game", false},
        {named("Updater", "C:\\Apps\\Discord\\Update.exe"), "Discord: safe to switch off, open it when you need it", false},
        {named("SecurityHealth", "%windir%\\system32\\SecurityHealthSystray.exe"), "Windows Security icon: keep on", true},
        {named("Logitech G HUB"), "Mouse / keyboard software: keep on if you use its DPI or profiles", true},
        {named("AMD Software"), "AMD driver tools: keep on", true},
        {named("EpicGamesLauncher"), "Epic Games Launcher: safe to switch off", false},
        {named("Spotify"), "Spotify: safe to switch off", false},
        {named("OneDrive"), "OneDrive: syncs files in the background. Switch off if you don't use it", false},
        {named("com.squirrel.Teams.Teams"), "Microsoft Teams: safe to switch off", false},
        // The name and the command are joined by one space, so a pattern can span the two.
        {named("Epic", "Games.exe"), "Epic Games Launcher: safe to switch off", false},
        {named("Notepad", "C:\\Windows\\notepad.exe"), std::nullopt, false},
        {named(""), std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<StartupHint> hint = hint_for(c.entry);
        ASSERT_EQ(hint.has_value(), c.text.has_value()) << c.entry.name;
        // For entries without a hint, the keep_on column of the table is not checked.
        if (!hint)
            continue;
        EXPECT_EQ(hint->text, *c.text) << c.entry.name;
        EXPECT_EQ(hint->keep_on, c.keep_on) << c.entry.name;
    }
}

// Both spellings, with and without the hyphen, must find the hint. The fixed end of the text is
// compared exactly, and what stands before it is checked only for not looking like a web address.
TEST(HintFor, CommunityPlatformHintNamesThePlatformInPlainWords) {
    for (const char* name : {"csp-verifier", "CSPVerifier"}) {
        const std::optional<StartupHint> hint = hint_for(named(name));
        ASSERT_TRUE(hint) << name;
        EXPECT_FALSE(hint->keep_on);
        const std::string tail = " anti-cheat (CS:GO community platform, signed). Only needed while you play there";
        // Makes sure something stands before the tail, and keeps the size subtractions below from
        // wrapping around.
        ASSERT_GT(hint->text.size(), tail.size());
        EXPECT_EQ(hint->text.substr(hint->text.size() - tail.size()), tail);
        const std::string platform = hint->text.substr(0, hint->text.size() - tail.size());
        EXPECT_EQ(platform.find('.'), std::string::npos) << "not a web address: " << platform;
        EXPECT_EQ(platform.find('/'), std::string::npos) << platform;
    }
}

// Fills all the sources at once, so that reading order, sorting and the pairing of each source
// with its own flag key are checked together.
TEST_F(StartupEntries, EverySourceInReadingOrderThenSortedByName) {
    set_string(RegRoot::HKCU, HKCU_RUN, "Steam", "\"C:\\Steam\\steam.exe\" -silent");
    set_string(RegRoot::HKCU, HKCU_RUN, "Updater", "%LOCALAPPDATA%\\Up\\up.exe", REG_TYPE_EXPAND_SZ);
    // A Run value that is not text is still listed, with an empty command.
    sim::set_raw_value(RegRoot::HKCU, HKCU_RUN, "Blob", REG_TYPE_BINARY, {1, 2, 3});
    // The same name as in the current user's key. Both entries must stay in the list, and as they
    // compare equal, the current user's comes first.
    set_string(RegRoot::HKLM, HKLM_RUN, "Steam", "C:\\Other\\steam.exe");
    set_string(RegRoot::HKLM, HKLM_RUN, "RtkAudUService", "C:\\Windows\\RtkAudUService64.exe");
    set_string(RegRoot::HKLM, HKLM_RUN32, "acrotray", "C:\\Acrobat\\acrotray.exe");
    sim::set_environment("APPDATA", APPDATA);
    // desktop.ini is left out in either letter case. "Tools", which has no extension, is listed
    // like the others.
    sim::set_folder_entries(STARTUP_FOLDER, std::vector<std::string>{"desktop.ini", "Notes.lnk", "DeskTop.INI",
                                                                     "Tools", "run.bat"});
    // These flags cover each pairing of source and key. An odd first byte switches the entry off,
    // and entries with no flag, such as Notes.lnk, stay on.
    set_flag(RegRoot::HKLM, APPROVED_RUN, "RtkAudUService", {0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    set_flag(RegRoot::HKLM, APPROVED_RUN32, "acrotray", {0x07});
    set_flag(RegRoot::HKCU, APPROVED_FOLDER, "run.bat", {0x03});
    set_flag(RegRoot::HKCU, APPROVED_RUN, "Updater", {0x02});
    // A flag of the same name in another source's key does not count.
    set_flag(RegRoot::HKCU, APPROVED_RUN, "Tools", {0x03});

    struct Expected {
        const char* name;
        std::string command;
        const char* source;
        RegRoot root;
        const char* approved_key;
        bool enabled;
    };
    const std::string folder = STARTUP_FOLDER;
    // Sorted by lower-case name, so "acrotray" comes before "Blob". Updater's command keeps
    // %LOCALAPPDATA% as written, and a folder entry's command is its full path.
    const Expected expected[] = {
        {"acrotray", "C:\\Acrobat\\acrotray.exe", "All users (32-bit)", RegRoot::HKLM, APPROVED_RUN32, false},
        {"Blob", "", "Current user", RegRoot::HKCU, APPROVED_RUN, true},
        {"Notes.lnk", folder + "\\Notes.lnk", "Startup folder", RegRoot::HKCU, APPROVED_FOLDER, true},
        {"RtkAudUService", "C:\\Windows\\RtkAudUService64.exe", "All users", RegRoot::HKLM, APPROVED_RUN, false},
        {"run.bat", folder + "\\run.bat", "Startup folder", RegRoot::HKCU, APPROVED_FOLDER, false},
        {"Steam", "\"C:\\Steam\\steam.exe\" -silent", "Current user", RegRoot::HKCU, APPROVED_RUN, true},
        {"Steam", "C:\\Other\\steam.exe", "All users", RegRoot::HKLM, APPROVED_RUN, true},
        {"Tools", folder + "\\Tools", "Startup folder", RegRoot::HKCU, APPROVED_FOLDER, true},
        {"Updater", "%LOCALAPPDATA%\\Up\\up.exe", "Current user", RegRoot::HKCU, APPROVED_RUN, true},
    };
    const std::vector<StartupEntry> entries = read_startup_entries();
    // An assertion, because the loop below indexes the expected table by the position in the
    // result. On failure it prints the names that were found.
    ASSERT_EQ(entries.size(), std::size(expected)) << ::testing::PrintToString(names_of(entries));
    for (size_t i = 0; i < entries.size(); i++) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].command, expected[i].command);
        EXPECT_EQ(entries[i].source, expected[i].source);
        EXPECT_EQ(entries[i].root, expected[i].root);
        EXPECT_EQ(entries[i].approved_key, expected[i].approved_key);
        EXPECT_EQ(entries[i].enabled, expected[i].enabled);
    }
}

TEST_F(StartupEntries, MissingPlacesAddNothing) {
    // Straight after the reset there are no Run keys, no APPDATA and no folder, and reading them
    // gives an empty list instead of an error.
    EXPECT_TRUE(read_startup_entries().empty());

    // APPDATA unset, or set but empty: the folder is not read.
    set_string(RegRoot::HKCU, HKCU_RUN, "Discord", "C:\\Discord\\Update.exe");
    // This is the path that results from putting an empty APPDATA in front of the fixed part. If
    // the empty value were used, x.lnk would turn up in the list.
    sim::set_folder_entries("\\Microsoft\\Windows\\Start Menu\\Programs\\Startup", std::vector<std::string>{"x.lnk"});
    sim::set_folder_entries(STARTUP_FOLDER, std::vector<std::string>{"y.lnk"});
    EXPECT_EQ(names_of(read_startup_entries()), std::vector<std::string>{"Discord"});
    sim::set_environment("APPDATA", "");
    EXPECT_EQ(names_of(read_startup_entries()), std::vector<std::string>{"Discord"});

    // A folder that cannot be listed.
    sim::set_environment("APPDATA", APPDATA);
    // With APPDATA set, the same folder now gives y.lnk, which shows that only the variable kept
    // it out before.
    EXPECT_EQ(names_of(read_startup_entries()), (std::vector<std::string>{"Discord", "y.lnk"}));
    sim::set_folder_entries(STARTUP_FOLDER, std::nullopt);
    EXPECT_EQ(names_of(read_startup_entries()), std::vector<std::string>{"Discord"});
}

// Switches one entry off and on again. After each step the stored bytes are checked, and a fresh
// read must agree with the entry in memory.
TEST_F(StartupEntries, SwitchingWritesTheFlagAndReportsIt) {
    set_string(RegRoot::HKCU, HKCU_RUN, "Discord", "C:\\Discord\\Update.exe");
    std::vector<StartupEntry> entries = read_startup_entries();
    ASSERT_EQ(entries.size(), 1u);
    // The key must be absent at this point, or the test would not show that switching creates it.
    ASSERT_FALSE(sim::key_exists(RegRoot::HKCU, APPROVED_RUN));

    // Fixes the clock so that the time bytes in the flag can be compared exactly.
    sim::set_system_filetime(0x01DB4E2A12345678ull);
    // Changes the entry that is passed in as well as the registry, so the caller's list is up to
    // date without another read.
    Outcome off = set_startup_enabled(entries[0], false);
    EXPECT_TRUE(off.ok);
    EXPECT_EQ(off.text, "Discord: no longer starts with Windows");
    EXPECT_FALSE(entries[0].enabled);
    std::optional<sim::RawValue> raw = sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Discord");
    ASSERT_TRUE(raw) << "the missing key is created";
    EXPECT_EQ(raw->type, REG_TYPE_BINARY);
    EXPECT_EQ(raw->data, (std::vector<std::uint8_t>{0x03, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x2A, 0x4E, 0xDB, 0x01}));
    EXPECT_FALSE(read_startup_entries()[0].enabled);

    Outcome on = set_startup_enabled(entries[0], true);
    EXPECT_TRUE(on.ok);
    EXPECT_EQ(on.text, "Discord: starts with Windows");
    EXPECT_TRUE(entries[0].enabled);
    // Switching on overwrites all twelve bytes, so the time left by switching off is gone.
    EXPECT_EQ(sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Discord")->data,
              (std::vector<std::uint8_t>{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(read_startup_entries()[0].enabled);
}

TEST_F(StartupEntries, ClockBefore1970IsStoredAsItIs) {
    set_string(RegRoot::HKCU, HKCU_RUN, "Old", "old.exe");
    std::vector<StartupEntry> entries = read_startup_entries();
    // Ten million steps of 100 nanoseconds make one second. The result is still a positive
    // FILETIME, but it would be negative as a Unix time.
    sim::set_system_filetime(UNIX_EPOCH_FILETIME - 10'000'000ull);  // one second before 1970
    ASSERT_TRUE(set_startup_enabled(entries[0], false).ok);
    const std::vector<std::uint8_t> data = sim::raw_value(RegRoot::HKCU, APPROVED_RUN, "Old")->data;
    std::uint64_t stored = 0;
    // Puts the time together from bytes 4 to 11, lowest first. The cast has to come before the
    // shift: a byte is promoted to int, which is too narrow for shifts of up to 56 bits.
    for (int i = 0; i < 8; i++)
        stored |= static_cast<std::uint64_t>(data[4 + i]) << (8 * i);
    EXPECT_EQ(stored, UNIX_EPOCH_FILETIME - 10'000'000ull);
}

// The registry write has to succeed before the entry changes. Otherwise the list would show a
// program as off while Windows still starts it.
TEST_F(StartupEntries, RefusedWriteLeavesTheEntryAndTheFlagAsTheyWere) {
    set_string(RegRoot::HKLM, HKLM_RUN, "RtkAudUService", "C:\\Windows\\RtkAudUService64.exe");
    set_flag(RegRoot::HKLM, APPROVED_RUN, "RtkAudUService", {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Only writes are denied, so reading the entry and its flag still works, and the failure comes
    // from the switch itself.
    sim::deny_key_writes(RegRoot::HKLM, APPROVED_RUN);  // no administrator rights
    std::vector<StartupEntry> entries = read_startup_entries();
    ASSERT_EQ(entries.size(), 1u);

    const Outcome outcome = set_startup_enabled(entries[0], false);
    EXPECT_FALSE(outcome.ok);
    // The text is the one write_value gives for a key it cannot open, with the approval key named,
    // not the Run key.
    EXPECT_EQ(outcome.text, std::string("could not open ") + APPROVED_RUN + " (run as administrator?)");
    EXPECT_TRUE(entries[0].enabled);
    // The bytes must be exactly those stored at the start, so a refused switch leaves no partly
    // written flag.
    EXPECT_EQ(sim::raw_value(RegRoot::HKLM, APPROVED_RUN, "RtkAudUService")->data,
              (std::vector<std::uint8_t>{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
