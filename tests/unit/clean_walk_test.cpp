// The folder walk on real folder trees of this machine (symbolic links stand in for Windows'
// links and junctions).
#include <gtest/gtest.h>

#include <filesystem>

#include "clean/categories.h"
#include "clean/folder_access.h"
#include "clean/measure.h"
#include "clean/walk.h"
#include "sim/sim_pc.h"
#include "unit/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder tree with a category folder and a folder outside it, removed at the end.
class TempTree : public ::testing::Test {
protected:
    // The outside folder is a sibling of the category folder. Anything that disappears from it
    // shows that a walk left the folder it was given.
    void SetUp() override {
        sim::reset();
        root_ = temp_tree::make_folder("zb_walk");
        ASSERT_FALSE(root_.empty());
        outside_ = root_ / "outside";
        folder_ = root_ / "category";
        fs::create_directories(outside_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        sim::reset();
        temp_tree::remove_folder(root_);
    }

    // A file of `size` bytes last written `hours_ago` hours ago, in the category folder or `base`.
    fs::path file(const fs::path& relative, std::size_t size, double hours_ago, const fs::path& base = {}) {
        // A `relative` that is an absolute path replaces the base when the two are joined; the
        // test of the deepest level uses this.
        return temp_tree::write_file((base.empty() ? folder_ : base) / relative, size, hours_ago);
    }

    // Measuring and deleting go through the same walk with the same rules, so the tests can expect
    // equal counts from both.
    WalkResult walk(const WalkRules& rules, WalkMode mode) const { return walk_folder(folder_.string(), rules, mode); }

    fs::path root_, outside_, folder_;
};

// Files at least one day old, any name, subfolders included.
const WalkRules TEMP_RULES{1, std::nullopt, true};

}  // namespace

TEST_F(TempTree, AgeRuleCountsOnlyFilesOldEnough) {
    struct Case {
        double hours_ago;
        bool counted;
    };
    // 0.01 hours is 36 seconds, so the first file is just short of a day. Negative hours put the
    // last write in the future. That case comes last because its file is left alone and is needed
    // again after the loop.
    const Case cases[] = {{24.0 - 0.01, false}, {25.0, true}, {24.0 * 30, true}, {-1.0, false}, {-24.0 * 400, false}};
    for (const Case& c : cases) {
        // Removes the folder as well; writing the next file creates it again, so no file of the
        // previous case is left to be counted.
        fs::remove_all(folder_);
        file("a.tmp", 100, c.hours_ago);
        // Measured before deleting: the deletion then has to find the same file, which also shows
        // that measuring removes nothing.
        const WalkResult measured = walk(TEMP_RULES, WalkMode::Measure);
        EXPECT_EQ(measured.files, c.counted ? 1u : 0u) << c.hours_ago;
        EXPECT_EQ(measured.bytes, c.counted ? 100u : 0u) << c.hours_ago;
        const WalkResult deleted = walk(TEMP_RULES, WalkMode::Delete);
        EXPECT_EQ(deleted.files, measured.files) << c.hours_ago;
        EXPECT_EQ(fs::exists(folder_ / "a.tmp"), !c.counted) << c.hours_ago;
    }
    // Without an age rule even a file from the future counts.
    EXPECT_EQ(walk(WalkRules{0, std::nullopt, true}, WalkMode::Measure).files, 1u);
}

TEST(WalkRulesCheck, AgeIsCountedInWholeDaysOfElapsedSeconds) {
    // The times are in ticks, so a day is its 86,400 seconds times the ticks in one second.
    const std::int64_t day = 86'400 * TICKS_PER_SECOND;
    EXPECT_TRUE(old_enough(0, 7 * day, 7));
    EXPECT_FALSE(old_enough(1, 7 * day, 7));  // a tick short of 7 days
    EXPECT_TRUE(old_enough(7 * day + 1, 7 * day, 0));  // no age rule: even the future counts
    // The file is written a day after "now". The negative age must not pass as a day of age, as it
    // would if only the distance between the times counted.
    EXPECT_FALSE(old_enough(8 * day, 7 * day, 1));
}

TEST(WalkRulesCheck, NamePatterns) {
    // A pattern that starts with a dot is compared with the end of the name, any other with its
    // beginning; upper and lower case are the same. The dot belongs to the pattern, so a file
    // named "log" does not qualify.
    const std::vector<std::string> logs = {".log", ".cab"};
    // The underscore belongs to the pattern too, so "thumbcache" alone does not qualify, nor does
    // a name that has the pattern further inside.
    const std::vector<std::string> thumbs = {"thumbcache_"};
    struct Case {
        std::string name;
        const std::vector<std::string>* patterns;
        bool qualifies;
    };
    const Case cases[] = {
        {"CBS.log", &logs, true},          {"CbsPersist_20260101.CAB", &logs, true},
        {"CBS.txt", &logs, false},         {"log", &logs, false},
        {"cab", &logs, false},             {"x.log.bak", &logs, false},
        {"thumbcache_256.db", &thumbs, true}, {"THUMBCACHE_idx.db", &thumbs, true},
        {"iconcache_16.db", &thumbs, false},  {"thumbcache", &thumbs, false},
        {"my_thumbcache_1.db", &thumbs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name_qualifies(c.name, *c.patterns), c.qualifies) << c.name;
    // No pattern list means that every name qualifies.
    EXPECT_TRUE(name_qualifies("anything", std::nullopt));
}

TEST_F(TempTree, PatternsAndNonRecursiveFoldersOnDisk) {
    // At least 7 days old, one of two endings, and only files directly in the folder. Each file
    // below except the two that qualify breaks exactly one of these rules.
    const WalkRules cbs{7, std::vector<std::string>{".log", ".cab"}, false};
    file("CbsPersist_1.CAB", 1000, 24 * 8);
    file("CBS.log", 2000, 1);          // the current log: too recent
    file("old.log", 300, 24 * 30);
    file("notes.txt", 50, 24 * 30);
    file("sub/old.log", 70, 24 * 30);  // below the folder: not recursive
    const WalkResult measured = walk(cbs, WalkMode::Measure);
    // Only CbsPersist_1.CAB and old.log count: 1000 + 300 = 1300 bytes.
    EXPECT_EQ(measured.files, 2u);
    EXPECT_EQ(measured.bytes, 1300u);
    const WalkResult deleted = walk(cbs, WalkMode::Delete);
    EXPECT_EQ(deleted.bytes, 1300u);
    EXPECT_FALSE(fs::exists(folder_ / "CbsPersist_1.CAB"));
    EXPECT_FALSE(fs::exists(folder_ / "old.log"));
    EXPECT_TRUE(fs::exists(folder_ / "CBS.log"));
    EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "sub" / "old.log"));
}

TEST_F(TempTree, RecursiveDeleteRemovesEmptiedFoldersButNeverTheFolderItself) {
    // Deleting this file empties c, and removing c empties b, so folders have to be removed from
    // the inside out. Folder a stays because "keep" still holds a recent file.
    file("a/b/c/old.tmp", 10, 48);
    file("a/keep/new.tmp", 10, 1);
    // Empty from the start, not emptied by the walk. It is removed all the same but does not add
    // to the file count.
    fs::create_directories(folder_ / "empty");
    const WalkResult deleted = walk(TEMP_RULES, WalkMode::Delete);
    EXPECT_EQ(deleted.files, 1u);
    EXPECT_FALSE(fs::exists(folder_ / "a" / "b"));
    EXPECT_FALSE(fs::exists(folder_ / "empty"));
    EXPECT_TRUE(fs::exists(folder_ / "a" / "keep" / "new.tmp"));
    EXPECT_TRUE(fs::is_directory(folder_));
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Delete).files, 0u);  // nothing qualifies any more
}

TEST_F(TempTree, WalkStopsBelowLevel32) {
    fs::path deep = folder_;
    // One old file per level, two levels more than the walk visits, so 34 files exist and 32 are
    // expected.
    for (int level = 1; level <= 34; level++) {
        deep /= "d";
        // `deep` is already an absolute path, so the base "/" has no effect on where the file
        // goes.
        file(deep / "f.tmp", 1, 48, fs::path("/"));
    }
    // Files at levels 1 to 32 count; the folder at level 33 is not visited.
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Measure).files, 32u);
    // Deleting has to stop at the same level as measuring, or it would remove files that were not
    // in the size shown before.
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Delete).files, 32u);
    fs::path level33 = folder_;
    for (int level = 1; level <= 33; level++)
        level33 /= "d";
    EXPECT_TRUE(fs::exists(level33 / "f.tmp"));
}

// A category whose own folder was swapped for a link to somewhere else is not walked at all.
TEST_F(TempTree, ACategoryFolderThatIsALinkIsNotWalked) {
    file("old.tmp", 5, 48, outside_);
    const fs::path linked = root_ / "linked_category";
    fs::create_directory_symlink(outside_, linked);
    for (WalkMode mode : {WalkMode::Measure, WalkMode::Delete})
        EXPECT_EQ(walk_folder(linked.string(), TEMP_RULES, mode).files, 0u);
    EXPECT_TRUE(fs::exists(outside_ / "old.tmp"));
}

TEST_F(TempTree, LinksAreNeitherFollowedNorDeleted) {
    // The targets are 48 hours old and would qualify by age, so only the fact that they are
    // reached through links can keep them out.
    const fs::path target = file("precious.tmp", 500, 48, outside_);
    file("victim_dir/old.tmp", 5, 48, outside_);
    fs::create_symlink(target, folder_ / "link.tmp");
    fs::create_directory_symlink(outside_ / "victim_dir", folder_ / "junction");
    file("own.tmp", 7, 48);
    const WalkResult measured = walk(TEMP_RULES, WalkMode::Measure);
    EXPECT_EQ(measured.files, 1u);
    // Just the folder's own file. Following the links would add 500 and 5 bytes.
    EXPECT_EQ(measured.bytes, 7u);
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Delete).files, 1u);
    // is_symlink looks at the link itself, whereas exists would follow it and say nothing about
    // whether the link is still there.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "junction"));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::exists(outside_ / "victim_dir" / "old.tmp"));
}

// What counts is what an entry is when it is opened, not what the listing said. A walk that
// trusted the listing would delete through the new links.
TEST_F(TempTree, EntriesSwappedForLinksAfterListingAreLeftAlone) {
    const fs::path precious = file("precious.tmp", 500, 48, outside_);
    file("victim_dir/old.tmp", 5, 48, outside_);
    file("swap.tmp", 10, 48);
    file("swapdir/old.tmp", 10, 48);
    // Between listing and opening, the file becomes a link to a file outside and the folder a
    // junction to a folder outside.
    sim::before_walk_open([&](const std::string& name) {
        std::error_code ec;
        // The second condition makes the swap happen once, even if the walk opens the same name
        // again.
        if (name == "swap.tmp" && !fs::is_symlink(folder_ / name)) {
            fs::remove(folder_ / name);
            fs::create_symlink(precious, folder_ / name);
        }
        if (name == "swapdir" && !fs::is_symlink(folder_ / name)) {
            fs::remove_all(folder_ / name);
            fs::create_directory_symlink(outside_ / "victim_dir", folder_ / name);
        }
    });
    const WalkResult deleted = walk(TEMP_RULES, WalkMode::Delete);
    // Neither the listed files, which are gone, nor the link targets may be counted as deleted.
    EXPECT_EQ(deleted.files, 0u);
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(fs::exists(outside_ / "victim_dir" / "old.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "swap.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "swapdir"));
}

TEST_F(TempTree, TopFolderThatIsALinkIsNotWalked) {
    file("old.tmp", 5, 48, outside_);
    fs::create_directory_symlink(outside_, root_ / "linked");
    // The rule for links holds for the starting folder as well: it is a link to a folder with an
    // old file, and nothing in it is touched.
    EXPECT_EQ(walk_folder((root_ / "linked").string(), TEMP_RULES, WalkMode::Delete).files, 0u);
    EXPECT_TRUE(fs::exists(outside_ / "old.tmp"));
}

TEST_F(TempTree, FileInUseIsCountedAndItsFolderStays) {
    const fs::path held = file("sub/held.tmp", 10, 48);
    file("sub/free.tmp", 20, 48);
    // The simulated PC keeps this file from being deleted, as an open program would. It has to be
    // added to the in-use count and not to the files or bytes.
    sim::set_file_in_use(held.string(), true);
    const WalkResult deleted = walk(TEMP_RULES, WalkMode::Delete);
    EXPECT_EQ(deleted.files, 1u);
    EXPECT_EQ(deleted.bytes, 20u);
    EXPECT_EQ(deleted.in_use, 1u);
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Measure).in_use, 0u);  // measuring never counts in-use files
}

TEST_F(TempTree, MissingRelativeAndEmptyFoldersAddNothing) {
    EXPECT_EQ(walk(TEMP_RULES, WalkMode::Measure).files, 0u);  // empty
    // A missing folder gives the same zeros as an empty one, so callers need not check whether the
    // folder exists.
    const WalkResult missing = walk_folder((root_ / "nope").string(), TEMP_RULES, WalkMode::Measure);
    EXPECT_EQ(missing.files + missing.bytes + missing.in_use, 0u);
    // A relative folder is never resolved against the current folder.
    file("CrashDumps/old.dmp", 10, 48, root_);
    // The current folder belongs to the whole process, so it is put back before the test ends.
    // Otherwise later tests would start in a folder that TearDown removes.
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    // From here "CrashDumps" does exist, and without an age rule its file would qualify, so the 0
    // shows that the relative path itself is refused.
    EXPECT_EQ(walk_folder("CrashDumps", WalkRules{0, std::nullopt, true}, WalkMode::Delete).files, 0u);
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(root_ / "CrashDumps" / "old.dmp"));
}
