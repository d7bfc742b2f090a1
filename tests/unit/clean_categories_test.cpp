// The table of clean categories and what measuring each one gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clean/categories.h"
#include "clean/measure.h"
#include "sim/sim_pc.h"
#include "unit/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// Checks the table from build_clean_categories and the sizes measure_all reports for it, with
// environment variables and the user's temp folder supplied by the sim layer. That simulated state
// is shared between tests, so the fixture resets it before and after each one. A test first sets
// the variables it needs and then builds the table, because the expected folders depend on them.
// The measuring test also creates real files in a temporary folder, since sizes have to come from
// files on disk.
class CleanCategories : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

}  // namespace

// SystemRoot is deliberately not C:\Windows, the value used when it is unset. A row that ignored
// the variable would show the wrong drive.
TEST_F(CleanCategories, TheEightRowsInOrder) {
    sim::set_environment("SystemRoot", "D:\\Win");
    sim::set_environment("LOCALAPPDATA", "C:\\Users\\ann\\AppData\\Local");
    sim::set_environment("ProgramData", "C:\\ProgramData");
    // The trailing backslash is part of the check: the user_temp row expects the reported folder
    // back unchanged, while folders built from a base end without one.
    sim::set_user_temp_folder("C:\\Users\\ann\\AppData\\Local\\Temp\\");
    const std::vector<CleanCategory> table = build_clean_categories();
    struct Row {
        const char* id;
        const char* title;
        CleanKind kind;
        std::vector<std::string> folders;
        std::uint64_t min_age_days;
        // An optional keeps "no name patterns" apart from an empty list, and the comparison below
        // treats these two as different.
        std::optional<std::vector<std::string>> patterns;
        bool recursive;
        bool selected;
        const char* description;
    };
    // Ends in a backslash so that the rows can append directly: local + "CrashDumps" gives
    // C:\Users\ann\AppData\Local\CrashDumps.
    const std::string local = "C:\\Users\\ann\\AppData\\Local\\";
    const Row rows[] = {
        {"user_temp", "Your temporary files", CleanKind::Folders, {local + "Temp\\"}, 1, std::nullopt, true, true,
         "Leftovers from installers and apps in your Temp folder. Only files older than 1 day, files in use are "
         "skipped."},
        {"win_temp", "Windows temporary files", CleanKind::Folders, {"D:\\Win\\Temp"}, 1, std::nullopt, true, true,
         "The Windows Temp folder. Only files older than 1 day, files in use are skipped."},
        {"win_update", "Old Windows Update files", CleanKind::ComponentCleanup, {}, 0, std::nullopt, false, true,
         "Removes update files that newer updates have replaced, with Microsoft's own tool (DISM component cleanup, "
         "same as Disk Cleanup's \"Windows Update Cleanup\"). Runs last and can take 5-30 minutes, progress is shown. "
         "Recent updates stay uninstallable. Closing Zintra Boost meanwhile is safe: Windows finishes it in the "
         "background."},
        {"delivery_opt", "Delivery Optimization cache", CleanKind::DeliveryCache,
         {"D:\\Win\\ServiceProfiles\\NetworkService\\AppData\\Local\\Microsoft\\Windows\\DeliveryOptimization\\Cache"},
         0, std::nullopt, false, true,
         "Downloaded update pieces Windows keeps to share. Cleared with Microsoft's own command, Windows re-downloads "
         "anything it still needs."},
        {"wer", "Error reports", CleanKind::Folders,
         {"C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive", "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
          "C:\\ProgramData\\Microsoft\\Windows\\WER\\Temp", local + "Microsoft\\Windows\\WER\\ReportArchive",
          local + "Microsoft\\Windows\\WER\\ReportQueue"},
         0, std::nullopt, true, true, "Old Windows Error Reporting files (already sent or never needed)."},
        {"logs", "Old Windows log files", CleanKind::Folders, {"D:\\Win\\Logs\\CBS"}, 7,
         std::vector<std::string>{".log", ".cab"}, false, true,
         "Component servicing logs (CBS) older than 7 days. The current log is kept."},
        {"thumbs", "Thumbnail cache", CleanKind::Folders, {local + "Microsoft\\Windows\\Explorer"}, 0,
         std::vector<std::string>{"thumbcache_"}, false, true,
         "Picture and video previews in Explorer. Windows rebuilds them when you open a folder. Files Explorer is "
         "using are skipped."},
        {"dumps", "Crash dumps", CleanKind::Folders,
         {"D:\\Win\\Minidump", local + "CrashDumps", "D:\\Win\\LiveKernelReports"}, 0, std::nullopt, true, false,
         "Memory dumps from crashes and bluescreens. Keep them if you are still trying to find the cause of a crash."},
    };
    // Must stop the test on a different size, since the loop indexes table up to 7.
    ASSERT_EQ(table.size(), 8u);
    for (size_t i = 0; i < 8; i++) {
        const Row& row = rows[i];
        const CleanCategory& c = table[i];
        EXPECT_EQ(c.id, row.id);
        EXPECT_EQ(c.title, row.title);
        EXPECT_EQ(c.kind, row.kind) << row.id;
        EXPECT_EQ(c.folders, row.folders) << row.id;
        EXPECT_EQ(c.min_age_days, row.min_age_days) << row.id;
        EXPECT_EQ(c.name_patterns, row.patterns) << row.id;
        EXPECT_EQ(c.recursive, row.recursive) << row.id;
        EXPECT_EQ(c.selected_by_default, row.selected) << row.id;
        EXPECT_EQ(c.description, row.description);
    }
}

TEST_F(CleanCategories, UnsetBasesLeaveTheirFoldersOut) {
    // No LOCALAPPDATA and an empty ProgramData: "CrashDumps" or "Microsoft\Windows\WER\..." must not
    // become folders relative to wherever the program runs. SystemRoot falls back to C:\Windows.
    sim::set_environment("ProgramData", "");
    // Rows are addressed by position, in the order fixed by the test above: 0 is user_temp, 1
    // win_temp, 4 wer, 6 thumbs and 7 dumps.
    const std::vector<CleanCategory> table = build_clean_categories();
    EXPECT_TRUE(table[0].folders.empty());  // no temp folder reported
    EXPECT_EQ(table[1].folders, std::vector<std::string>{"C:\\Windows\\Temp"});
    // The wer row draws on two bases, an empty ProgramData and an unset LOCALAPPDATA, so this
    // covers both ways a base can be lacking.
    EXPECT_TRUE(table[4].folders.empty());
    EXPECT_TRUE(table[6].folders.empty());
    // Folders are dropped one at a time, not by category: dumps loses CrashDumps but keeps the two
    // under SystemRoot, in their order.
    EXPECT_EQ(table[7].folders, (std::vector<std::string>{"C:\\Windows\\Minidump", "C:\\Windows\\LiveKernelReports"}));
}

// Builds a small tree with known file sizes, points the simulated variables at it and compares the
// totals per category.
TEST_F(CleanCategories, MeasuringEachKind) {
    const fs::path root = temp_tree::make_folder("zb_measure");
    // Checked before the path is used, because joining "Windows" to an empty root would give a
    // relative path and the files would land in the working directory.
    ASSERT_FALSE(root.empty());
    sim::set_environment("SystemRoot", (root / "Windows").string());
    sim::set_environment("LOCALAPPDATA", (root / "Local").string());
    const fs::path cache = root / "Windows/ServiceProfiles/NetworkService/AppData/Local/Microsoft/Windows/"
                                  "DeliveryOptimization/Cache";
    fs::create_directories(cache / "sub");
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
    // 700 bytes are written out before anything is measured. The folder has to exist first, as
    // ofstream doesn't create one.
    std::ofstream(cache / "sub" / "new.bin") << std::string(700, 'x');  // any age counts in the cache
    fs::create_directories(root / "Windows" / "Minidump");
    std::ofstream(root / "Windows" / "Minidump" / "a.dmp") << std::string(10, 'x');
    // Puts a file one level down, so the dumps total also shows that subfolders are searched.
    fs::create_directories(root / "Windows" / "LiveKernelReports" / "WATCHDOG");
    std::ofstream(root / "Windows" / "LiveKernelReports" / "WATCHDOG" / "b.dmp") << std::string(5, 'x');
    // No CrashDumps folder: adds nothing.

    const std::vector<Measurement> all = measure_all(build_clean_categories());
    ASSERT_EQ(all.size(), 8u);
    // An empty optional means "not known", which is different from the 0 bytes expected for a
    // missing folder further down.
    EXPECT_EQ(all[2].bytes, std::nullopt);  // win_update: known only after cleaning
    EXPECT_EQ(all[2].files, 0u);
    // The file lies in a subfolder and still counts, although the delivery_opt row has recursive
    // set to false.
    EXPECT_EQ(all[3].bytes, 700u);
    EXPECT_EQ(all[3].files, 1u);
    // The sum over two folders: 10 bytes in Minidump plus 5 in WATCHDOG gives 15 bytes in 2 files.
    EXPECT_EQ(all[7].bytes, 15u);
    EXPECT_EQ(all[7].files, 2u);
    EXPECT_EQ(all[1].bytes, 0u);  // missing Windows Temp
    // The tree is removed here because TearDown resets just the simulated state.
    temp_tree::remove_folder(root);
}
