#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/data_folder.h"
#include "sim/sim_pc.h"
#include "tweaks/records/backup.h"
#include "tweaks/records/first_scan.h"
#include "tweaks/records/backup_file.h"

namespace {

// Opened as binary so that line ends are compared as they are on disk. A file that cannot be
// opened gives an empty string, which shows up as a failed comparison.
std::string golden(const char* name) {
    std::ifstream in(std::string(ZB_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample that the golden file, the save and the failure tests share; a change here needs the
// same change in backup_full.json. Registry keys have the form tweak|root|path|value name.
Backup full_backup() {
    Backup b;
    // The largest Dword, 2^32 - 1. One more, 4294967296, is among the rejected texts below.
    b.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AutoGameModeEnabled"] = RegValue::Dword(4294967295u);
    b.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AllowAutoGameMode"] = RegValue::Bin({1, 255});
    // A two-byte letter, quotes, a tab and the control character 0x1F, so that the writer's
    // escapes are compared too.
    b.reg["mouse_accel_off|HKCU|Control Panel\\Mouse|MouseSpeed"] = RegValue::Str("Caf\xC3\xA9 \"1\"\ttab\x1f");
    b.reg[reg_backup_key("finals_priority", RegRoot::HKLM,
                         "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\Discovery.exe\\PerfOptions",
                         "CpuPriorityClass")] = RegValue::Missing();
    // An entry that is present but holds no value, which must survive the round trip and not
    // vanish like an absent key.
    b.dx["windowed_opt"] = std::nullopt;
    b.gpu = std::make_pair(std::string("C:\\Games\\THE FINALS\\Discovery.exe"), RegValue::Str("GpuPreference=1;"));
    b.gpu_multi["D:\\Steam\\Discovery.exe"] = RegValue::Missing();
    b.power_prev = "381b4222-f694-41f0-9685-ff5bb260df2e";
    b.power_ours = "5eed0001-0000-4000-8000-000000000001";
    b.power_mode_prev = "00000000-0000-0000-0000-000000000000";
    b.power_settings["cpu_epp_performance|36687f9e-e3a5-4dbf-b1dc-15eb381c6863"] = {"381b4222-f694-41f0-9685-ff5bb260df2e", 50};
    b.access = std::array<std::uint32_t, 3>{510, 126, 34};
    b.hibernate_was_on = true;
    b.defender_added = {"C:\\Games\\THE FINALS", "C:\\Program Files (x86)\\EasyAntiCheat_EOS"};
    b.animations = std::make_pair(true, false);
    return b;
}

class Records : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // Has to follow the reset, and must name the parent of folder_, since data_folder() is
        // derived from APPDATA.
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    }
    void TearDown() override { sim::reset(); }
    const std::string folder_ = "C:\\Users\\gamer\\AppData\\Roaming\\ZintraBoost";
};

}  // namespace

TEST(BackupFile, WriterMatchesTheGoldenFilesByteForByte) {
    EXPECT_EQ(backup_to_json(Backup{}), golden("backup_empty.json"));
    EXPECT_EQ(backup_to_json(full_backup()), golden("backup_full.json"));
    EXPECT_EQ(backup_from_json(golden("backup_full.json")), std::optional<Backup>(full_backup()));
}

TEST(BackupFile, ReaderIsLenientAboutLayoutOrderAndMissingMembers) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Different layouts of the same content, so the checks in the loop fit each case. In the array
    // form the position replaces the name: the first place is `reg` and the tenth is
    // `hibernate_was_on`; places missing after that keep their defaults.
    const Case cases[] = {
        {"one line, other order, unknown member",
         R"({"hibernate_was_on":false,"future":{"x":[1,2]},"reg":{"a|HKCU|p|n":{"Dword":7}}})"},
        {"array form, trailing values missing", R"([{"a|HKCU|p|n":{"Dword":7}},{},null,{},null,null,null,{},null,false])"},
        // Each variant's name was once read through a temporary that had ended (found by fuzzing).
        {"every variant", R"({"reg":{"a|HKCU|p|n":{"Dword":7},"b|HKCU|p|n":{"Str":"x"},"c|HKCU|p|n":{"Bin":[1]},)"
                          R"("d|HKCU|p|n":"Missing"},"hibernate_was_on":false})"},
    };
    for (const Case& c : cases) {
        std::optional<Backup> b = backup_from_json(c.text);
        ASSERT_TRUE(b.has_value()) << c.what;
        EXPECT_EQ(b->reg.at("a|HKCU|p|n"), RegValue::Dword(7)) << c.what;
        EXPECT_EQ(b->hibernate_was_on, std::optional<bool>(false)) << c.what;
        EXPECT_TRUE(b->dx.empty() && !b->animations && b->defender_added.empty()) << c.what;
    }
    // An object without members is a valid, empty record, whereas an empty text is rejected in the
    // next test.
    std::optional<Backup> empty = backup_from_json("  {}  \n");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, Backup{});
}

TEST(BackupFile, ReaderRejectsWhatItCannotTrust) {
    // One bad part rejects the whole text; there is no half-filled Backup. In the long array the
    // first twelve places are valid and the thirteenth is one too many, so extra places are
    // refused although unknown names in an object are ignored.
    const char* const rejected[] = {
        R"({"reg":{},"reg":{}})",                                  // a member twice
        R"({"reg":{"k":{"Dword":1}}} x)",                          // text after the record
        R"({"reg":{"k":{"Dword":-1}}})",                           // negative Dword
        R"({"reg":{"k":{"Dword":4294967296}}})",                   // too large
        R"({"reg":{"k":{"Dword":1.5}}})",
        R"({"reg":{"k":{"Bin":[256]}}})",                          // byte above 255
        R"({"reg":{"k":{"Qword":1}}})",                            // unknown variant
        R"({"reg":{"k":"Absent"}})",
        R"({"reg":{"k":{"Dword":1,"Str":"x"}}})",
        R"({"access":[1,2]})",                                     // not three
        R"({"defender_added":"C:\\x"})",                           // wrong type
        R"({"reg":{"k":{"Dword":1},"k":{"Dword":2}}})",           // a key twice inside a map
        R"([{},{},null,{},null,null,null,{},null,null,[],null,"13th"])",
        "{\"reg\":",
        "",
        "[1]",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(backup_from_json(text).has_value()) << text;
}

TEST_F(Records, SaveWritesDurablyThroughTheTemporaryFile) {
    ASSERT_TRUE(save_backup(full_backup()).ok());
    EXPECT_EQ(sim::file_content(folder_ + "\\backup.json"), std::optional<std::string>(golden("backup_full.json")));
    // The temporary file has become backup.json through the rename, so nothing of it is left.
    EXPECT_FALSE(sim::file_content(folder_ + "\\backup.tmp").has_value());
    EXPECT_EQ(sim::durable_writes(), 1);
    EXPECT_EQ(load_backup(), full_backup());
}

// Each way the disk can refuse the save: the failure says why in a few words, and backup.json still
// holds the previous complete record.
TEST_F(Records, AFailedSaveSaysWhyAndLeavesTheOldBackup) {
    const std::string old_json = golden("backup_full.json");
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> refuse;
        const char* reason;
    };
    const Case cases[] = {
        {"backup.tmp held open by another program", [](const std::string& f) { sim::lock_file(f + "\\backup.tmp"); },
         "the file is in use by another program"},
        {"backup.tmp read-only", [](const std::string& f) { sim::make_read_only(f + "\\backup.tmp"); }, "access denied"},
        {"the disk fills up half-way", [&](const std::string&) { sim::set_free_disk_bytes(old_json.size() / 2); },
         "disk full"},
        {"the disk fills up, Windows' other code",
         [&](const std::string&) { sim::set_free_disk_bytes(old_json.size() / 2, 39); }, "disk full"},
        {"the rename is refused", [](const std::string& f) { sim::lock_file(f + "\\backup.json"); },
         "the file is in use by another program"},
        {"the folder is read-only", [](const std::string& f) { sim::make_read_only(f); }, "access denied"},
    };
    for (const Case& c : cases) {
        // Lifts the lock, read-only mark or space limit of the case before. APPDATA is not set
        // again here, as it has to be after the full reset in the last test.
        sim::reset_disks();
        ASSERT_TRUE(save_backup(full_backup()).ok()) << c.name;
        // Comes after a good save, so that there is an old record to lose. Half the size of the
        // old text cannot hold the larger new one, so the write breaks off part-way.
        c.refuse(folder_);
        Backup bigger = full_backup();
        // Makes the new record differ from the old one; otherwise the checks below could not tell
        // which of the two is on disk.
        bigger.defender_added.push_back("D:\\Games\\THE FINALS");

        const Status saved = save_backup(bigger);

        ASSERT_FALSE(saved.ok()) << c.name;
        EXPECT_EQ(saved.error(), c.reason) << c.name;
        EXPECT_EQ(sim::file_content(folder_ + "\\backup.json"), std::optional<std::string>(old_json)) << c.name;
        EXPECT_EQ(load_backup(), full_backup()) << c.name;
    }
}

TEST_F(Records, UnreadableBackupIsKeptAsideBeforeAnythingCanSave) {
    // `reg` is given twice, which the reader rejects, although each part alone would be readable.
    sim::add_file(folder_ + "\\backup.json", "{\"reg\": {\"k\": {\"Dword\": 1}}, \"reg\": {}}");
    // The caller gets an empty record, and the file is renamed in the same call. The new name
    // carries the simulated clock's time, 2026-12-15 09:30:05.
    EXPECT_EQ(load_backup(), Backup{});
    EXPECT_FALSE(sim::file_content(folder_ + "\\backup.json").has_value());
    const std::vector<std::string> files = sim::files_in(folder_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], "backup.unreadable-20261215-093005.json");
    ASSERT_TRUE(save_backup(Backup{}).ok());  // the kept copy survives the next save
    EXPECT_EQ(sim::file_content(folder_ + "\\backup.unreadable-20261215-093005.json"),
              std::optional<std::string>("{\"reg\": {\"k\": {\"Dword\": 1}}, \"reg\": {}}"));
}

TEST_F(Records, DataFolderFallsBackToTheCurrentFolder) {
    EXPECT_EQ(data_folder(), folder_);
    sim::set_environment("APPDATA", std::nullopt);
    EXPECT_EQ(data_folder(), ".\\ZintraBoost");
}

TEST(FirstScanFile, WriterAndReader) {
    // The ids are given in reverse order; the text expected below has them sorted.
    FirstScan record{"2026-12-14", {{"windowed_opt", true}, {"access_shortcuts_off", false}}};
    EXPECT_EQ(first_scan_to_json(record),
              "{\n  \"date\": \"2026-12-14\",\n  \"states\": {\n    \"access_shortcuts_off\": false,\n"
              "    \"windowed_opt\": true\n  }\n}");
    EXPECT_EQ(first_scan_from_json(first_scan_to_json(record)), std::optional<FirstScan>(record));
    // The array form, with the date first and the states second. A third place is refused, as the
    // last of the bad texts shows.
    EXPECT_EQ(first_scan_from_json(R"(["2026-01-02",{"a":true}])"),
              std::optional<FirstScan>(FirstScan{"2026-01-02", {{"a", true}}}));
    // A missing date reads as empty text and not as a failure; complete_first_scan can then fill
    // it in.
    EXPECT_EQ(first_scan_from_json(R"({"states":{"a":false},"x":1})"),
              std::optional<FirstScan>(FirstScan{"", {{"a", false}}}));
    EXPECT_EQ(first_scan_to_json(FirstScan{}), "{\n  \"date\": \"\",\n  \"states\": {}\n}");
    for (const char* bad : {R"({"date":1})", R"({"states":{"a":1}})", R"({"date":"x","date":"y"})", "{} {}", "[\"d\",{},3]"})
        EXPECT_FALSE(first_scan_from_json(bad).has_value()) << bad;
}

TEST_F(Records, FirstScanIsWrittenOnceAndOnlyCompleted) {
    const std::string path = folder_ + "\\first_scan.json";
    // The ids and their states are matched by position. No file exists yet, so the readings are
    // stored as they are, with today's simulated date.
    FirstScan first = complete_first_scan({"game_mode", "hags"}, {false, true});
    EXPECT_EQ(first, (FirstScan{"2026-12-15", {{"game_mode", false}, {"hags", true}}}));
    EXPECT_EQ(sim::file_content(path), std::optional<std::string>(first_scan_to_json(first)));

    // A later start keeps stored values, adds new ids and writes only when something was added.
    sim::set_local_time({2027, 1, 2, 0, 0, 0});
    sim::add_file(path, R"({"states":{"game_mode":false,"hags":true}})");  // date lost
    // The readings contradict both stored states: game_mode stays false and hags stays true, and
    // just new_tweak is taken from the readings. The lost date becomes today's.
    FirstScan second = complete_first_scan({"game_mode", "hags", "new_tweak"}, {true, false, true});
    EXPECT_EQ(second, (FirstScan{"2027-01-02", {{"game_mode", false}, {"hags", true}, {"new_tweak", true}}}));

    // Nothing new: the file keeps its own (one-line) layout because it is not written again.
    const std::string one_line = R"({"date":"2027-01-02","states":{"game_mode":false,"hags":true,"new_tweak":true}})";
    sim::add_file(path, one_line);
    // Returns the whole stored record, including the two ids that this call does not name, and
    // ignores the new reading for game_mode.
    EXPECT_EQ(complete_first_scan({"game_mode"}, {true}), second);
    EXPECT_EQ(sim::file_content(path), std::optional<std::string>(one_line));

    // Puts the simulated clock back to 2026-12-15 and clears APPDATA, which is why it is set again
    // before the damaged file is placed.
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    sim::add_file(path, "{ damaged");
    // A damaged file counts as no record: the scan starts afresh with the current reading and
    // date.
    EXPECT_EQ(complete_first_scan({"hags"}, {false}), (FirstScan{"2026-12-15", {{"hags", false}}}));
}
