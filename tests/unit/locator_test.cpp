/*
 * Plants registry values, folders and files in a simulated PC, then checks which game folder,
 * executables, store roots and libraries the search reports. The Locator fixture wipes that PC
 * before and after each of its tests, so a test starts empty and must plant its facts before it
 * calls the search. Several tests plant two competing sources at once, so the answer also proves
 * which one wins. The path comparison at the end is plain text work and needs no fixture.
 */
#include <gtest/gtest.h>

#include "game/locator.h"
#include "sim/sim_pc.h"

namespace {

class Locator : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    // A failed ASSERT leaves just this helper: the test is marked failed, but its body carries on
    // with the value missing.
    static void set_str(RegRoot root, const std::string& path, const std::string& name, const std::string& value) {
        ASSERT_TRUE(write_value(root, path, name, RegValue::Str(value)).ok());
    }
};

}  // namespace

TEST_F(Locator, GameExesAreFilesInTableOrder) {
    const std::string folder = "C:\\Games\\THE FINALS";
    EXPECT_TRUE(find_game_exes(folder).empty());
    sim::add_folder(folder + "\\Discovery.exe");  // a folder with the name does not count
    sim::add_file(folder + "\\Discovery\\Binaries\\Win64\\Discovery-e.exe");
    EXPECT_EQ(find_game_exes(folder), std::vector<std::string>{folder + "\\Discovery\\Binaries\\Win64\\Discovery-e.exe"});
    sim::add_file(folder + "\\Discovery\\Binaries\\Win64\\Discovery.exe");
    // A trailing backslash on the folder must not break the joined paths: both files are still
    // found.
    EXPECT_EQ(find_game_exes(folder + "\\").size(), 2u);
    EXPECT_TRUE(find_game_exes("").empty());
}

TEST_F(Locator, SteamRootsAndLibrariesFromRegistryAndLibraryFile) {
    // The first two values differ in slashes and a trailing backslash but both reduce to d:\steam,
    // listed once. The third is a number instead of text, so it adds no root.
    set_str(RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath", "d:/steam");
    set_str(RegRoot::HKLM, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath", "d:\\steam\\");  // same path
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\Valve\\Steam", "InstallPath", RegValue::Dword(1)).ok());
    // The lone "path" line has no value and adds nothing. The last entry mixes slashes, doubles
    // one and ends in a backslash, yet reduces to E:\Games\SteamLibrary and is dropped as a
    // repeat.
    sim::add_file("d:\\steam\\steamapps\\libraryfolders.vdf",
                  "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"d:\\\\steam\"\r\n\t}\r\n"
                  "\t\"1\"\r\n\t{\r\n\t\t\"path\"\t\t\"E:\\\\Games\\\\SteamLibrary\"\r\n\t\t\"label\"\t\t\"\"\r\n\t}\r\n"
                  "\t\"path\"\r\n"
                  "\t\"path\"\t\"E:/Games//SteamLibrary\\\\\"\r\n}\r\n");  // the same library again
    sim::add_file("C:\\Program Files (x86)\\Steam\\steamapps\\libraryfolders.vdf", "\"path\" \"F:\\\\Lib\"\n\xFF");

    const std::vector<std::string> roots = steam_roots();
    EXPECT_EQ(roots, (std::vector<std::string>{"d:\\steam", "C:\\Program Files (x86)\\Steam"}));
    // Not valid UTF-8: the second root's file is skipped as a whole.
    EXPECT_EQ(steam_libraries(roots),
              (std::vector<std::string>{"d:\\steam", "E:\\Games\\SteamLibrary", "C:\\Program Files (x86)\\Steam"}));
}

TEST_F(Locator, ManifestInstallDirIsTriedFirst) {
    set_str(RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath", "D:/Steam");
    sim::add_file("D:\\Steam\\steamapps\\appmanifest_2073850.acf",
                  "\"AppState\"\n{\n\t\"appid\"\t\t\"2073850\"\n\t\"installdir\"\t\t\"THE FINALS Playtest\"\n}\n");
    // Both folders hold the executable, so only the manifest's installdir can decide between them.
    sim::add_file("D:\\Steam\\steamapps\\common\\THE FINALS\\Discovery.exe");
    sim::add_file("D:\\Steam\\steamapps\\common\\THE FINALS Playtest\\Discovery.exe");
    EXPECT_EQ(locate_game(), std::optional<std::string>("D:\\Steam\\steamapps\\common\\THE FINALS Playtest"));
}

TEST_F(Locator, FixedNamesInALibraryFromTheLibraryFile) {
    set_str(RegRoot::HKCU, "Software\\Valve\\Steam", "SteamPath", "c:/steam");
    sim::add_file("c:\\steam\\steamapps\\libraryfolders.vdf", "\"path\"\t\"G:\\\\SteamLibrary\"\n");
    sim::add_file("G:\\SteamLibrary\\steamapps\\common\\The Finals\\Discovery\\Binaries\\Win64\\Discovery.exe");
    // Windows ignores letter case, so the first fixed name already finds the folder.
    EXPECT_EQ(locate_game(), std::optional<std::string>("G:\\SteamLibrary\\steamapps\\common\\THE FINALS"));
}

TEST_F(Locator, UninstallEntriesThenCommonFoldersOnEveryDrive) {
    EXPECT_FALSE(locate_game().has_value());

    // The last drive letter is searched too.
    sim::add_file("Z:\\SteamLibrary\\steamapps\\common\\THE FINALS\\Discovery.exe");
    EXPECT_EQ(locate_game(), std::optional<std::string>("Z:\\SteamLibrary\\steamapps\\common\\THE FINALS"));

    // Nothing planted earlier is removed, so each new answer shows the later source outranking the
    // ones before it: the uninstall entry on H:, then C:, then Z:.
    sim::add_file("C:\\Program Files\\Epic Games\\THEFINALS\\Discovery.exe");
    EXPECT_EQ(locate_game(), std::optional<std::string>("C:\\Program Files\\Epic Games\\THEFINALS"));

    set_str(RegRoot::HKLM, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2073850",
            "InstallLocation", "H:\\Custom\\Finals");
    sim::add_file("H:\\Custom\\Finals\\Discovery.exe");
    EXPECT_EQ(locate_game(), std::optional<std::string>("H:\\Custom\\Finals"));
}

TEST(SamePath, ComponentsCompareWithLetterCase) {
    EXPECT_TRUE(same_path("d:\\steam", "d:/steam/"));
    EXPECT_TRUE(same_path("C:\\a\\\\b", "C:/a/b"));
    // Spellings that differ just in letter case count as different paths here, although Windows
    // would open the same folder.
    EXPECT_FALSE(same_path("c:\\program files (x86)\\steam", "C:\\Program Files (x86)\\Steam"));
}
