/*
 * Checks the folder listing used for startup entries against a real folder, and the FILETIME clock
 * against the C library's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/files.h"
#include "platform/process_info.h"
#include "startup/startup_system.h"

TEST(StartupSystem, FolderListingHasFilesAndSubFoldersButNoDotEntries) {
    const std::filesystem::path root = executable_path()->parent_path() / "startup-listing-test";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    const std::string folder = root.string() + "\\Startup \xE2\x9C\x93";
    ASSERT_TRUE(create_directories(folder + "\\Sub folder"));
    for (const char* name : {"Discord.lnk", "desktop.ini", "Caf\xC3\xA9.url", "run.bat"})
        ASSERT_TRUE(write_file(folder + "\\" + name, "x", false)) << name;

    std::vector<std::string> names = folder_entry_names(folder);
    std::sort(names.begin(), names.end());
    // The sort compares bytes, so capitals come before small letters and "Sub folder" stands ahead
    // of "desktop.ini".
    EXPECT_EQ(names, (std::vector<std::string>{"Caf\xC3\xA9.url", "Discord.lnk", "Sub folder", "desktop.ini",
                                               "run.bat"}));
    // An empty folder still holds "." and "..", so an empty answer shows that both are left out.
    EXPECT_TRUE(folder_entry_names(folder + "\\Sub folder").empty());
    EXPECT_TRUE(folder_entry_names(folder + "\\missing").empty());
    std::filesystem::remove_all(root, ec);
}

TEST(StartupSystem, FiletimeClockAgreesWithTheUnixClock) {
    constexpr std::uint64_t UNIX_EPOCH_FILETIME = 116444736000000000ull;
    const std::uint64_t filetime = system_time_as_filetime();
    const double seconds = static_cast<double>(filetime - UNIX_EPOCH_FILETIME) / 1e7;
    // std::time drops the fraction of a second, so the clocks can differ by almost 1 even when
    // they agree; 2 leaves room for that.
    EXPECT_NEAR(seconds, static_cast<double>(std::time(nullptr)), 2.0);
}
