// The cleaner's folder walk on the Windows file system (under Wine): handles opened relative to
// their folder, deletion through the checked handle, files Windows refuses to delete.
#include <gtest/gtest.h>

#include <windows.h>
#include <winternl.h>

#include <filesystem>
#include <fstream>

#include "clean/folder_access.h"
#include "clean/walk.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a folder of its own next to the executable, named after the test. Walks are
// pointed at "category", while "outside" holds files that a walk must never reach.
class WalkOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = executable_path()->parent_path() /
                  ("walk-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::error_code ec;
        // Clears what an aborted earlier run may have left, since a stray file would change the
        // counts. The error code keeps a failed removal from throwing.
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_ / "category");
        fs::create_directories(folder_ / "outside");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A file of `size` bytes whose last write lies `hours_ago` hours back (negative: ahead).
    fs::path file(const fs::path& relative, std::size_t size, double hours_ago) {
        const fs::path path = folder_ / "category" / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of this statement, so no later write can
        // replace the time set below.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        // FILETIME counts units of 100 ns in two halves; the union joins them for 64-bit
        // arithmetic. An hour is 3600 * 1e7 units, so 25 hours take off 900,000,000,000.
        ULARGE_INTEGER t{};
        t.LowPart = now.dwLowDateTime;
        t.HighPart = now.dwHighDateTime;
        // The product goes through a signed type first, because converting a negative double
        // straight to unsigned is undefined. For -2 hours the wrapped value, subtracted modulo
        // 2^64, moves the time two hours ahead.
        t.QuadPart -= static_cast<ULONGLONG>(static_cast<LONGLONG>(hours_ago * 3600.0 * 1e7));
        const FILETIME when{t.LowPart, t.HighPart};
        HANDLE h = ::CreateFileW(path.wstring().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        ::SetFileTime(h, nullptr, nullptr, &when);
        ::CloseHandle(h);
        return path;
    }
    std::string category() const { return from_wide((folder_ / "category").wstring()); }

    fs::path folder_;
};

// The age is in days: with 1, a file 25 hours old goes and one 23 hours old stays. No list of
// endings means that any name qualifies.
const WalkRules TEMP_RULES{1, std::nullopt, true};

}  // namespace

TEST_F(WalkOnWindows, AgesPatternsAndEmptiedFolders) {
    file("old.tmp", 100, 25);
    file("recent.tmp", 100, 23);
    file("future.tmp", 100, -2);
    file("a\\b\\deep.tmp", 10, 48);
    file("Caf\xC3\xA9\\\xE2\x9C\x93.tmp", 1, 48);
    const WalkResult measured = walk_folder(category(), TEMP_RULES, WalkMode::Measure);
    EXPECT_EQ(measured.files, 3u);
    // 100 + 10 + 1: old.tmp, deep.tmp and the file with the non-ASCII name. The 23-hour file and
    // the one dated ahead are left out.
    EXPECT_EQ(measured.bytes, 111u);
    const WalkResult deleted = walk_folder(category(), TEMP_RULES, WalkMode::Delete);
    // The same three again, which also shows that measuring removed nothing.
    EXPECT_EQ(deleted.files, 3u);
    EXPECT_EQ(deleted.in_use, 0u);
    EXPECT_FALSE(fs::exists(folder_ / "category" / "old.tmp"));
    EXPECT_FALSE(fs::exists(folder_ / "category" / "a"));  // emptied, so removed
    EXPECT_TRUE(fs::exists(folder_ / "category" / "recent.tmp"));
    EXPECT_TRUE(fs::exists(folder_ / "category" / "future.tmp"));
    EXPECT_TRUE(fs::is_directory(folder_ / "category"));

    // Eight days against a limit of seven, and an upper-case ending against ".cab" in the rules:
    // endings match whatever their case. CBS.log has a listed ending but is an hour old; keep.txt
    // is old enough but has the wrong ending.
    file("CbsPersist_1.CAB", 7, 24 * 8);
    file("CBS.log", 7, 1);
    file("keep.txt", 7, 24 * 8);
    const WalkRules cbs{7, std::vector<std::string>{".log", ".cab"}, false};
    EXPECT_EQ(walk_folder(category(), cbs, WalkMode::Delete).files, 1u);
    EXPECT_FALSE(fs::exists(folder_ / "category" / "CbsPersist_1.CAB"));
    EXPECT_TRUE(fs::exists(folder_ / "category" / "CBS.log"));
}

TEST_F(WalkOnWindows, FilesWindowsRefusesToDeleteAreCountedInUse) {
    // The sizes 10, 20 and 40 differ so that the byte total tells which file was deleted.
    const fs::path held = file("held\\open.tmp", 10, 48);
    const fs::path read_only = file("readonly.tmp", 20, 48);
    file("free.tmp", 40, 48);
    ::SetFileAttributesW(read_only.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    // Held open the way a running program holds a file: others may read, not delete.
    HANDLE open = ::CreateFileW(held.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    // The walk must run while the handle is open, as its missing FILE_SHARE_DELETE is what makes
    // Windows refuse the deletion.
    const WalkResult deleted = walk_folder(category(), TEMP_RULES, WalkMode::Delete);
    ::CloseHandle(open);
    EXPECT_EQ(deleted.files, 1u);
    EXPECT_EQ(deleted.bytes, 40u);
    // The held file and the read-only one: a refusal is counted and the walk goes on to free.tmp.
    EXPECT_EQ(deleted.in_use, 2u);
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(read_only));
    ::SetFileAttributesW(read_only.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WalkOnWindows, DepthBeyondThePathLimitAndLevel33) {
    fs::path deep;
    for (int level = 1; level <= 34; level++) {
        // Every level gets one file, so the count equals the number of levels reached.
        deep /= "level-folder-name";  // 34 levels of 18 characters: well past MAX_PATH
        file(deep / "f.tmp", 1, 48);
    }
    // Files in levels 1 to 32 below the category count; those in 33 and 34 are not reached.
    EXPECT_EQ(walk_folder(category(), TEMP_RULES, WalkMode::Measure).files, 32u);
}

TEST_F(WalkOnWindows, RelativeAndMissingFoldersAreNotWalked) {
    // A relative path would depend on the process's current folder, so it yields an empty result,
    // as a missing folder does.
    EXPECT_EQ(walk_folder("category", TEMP_RULES, WalkMode::Measure).files, 0u);
    EXPECT_EQ(walk_folder(category() + "\\missing", TEMP_RULES, WalkMode::Measure).files, 0u);
    EXPECT_FALSE(open_top_folder("CrashDumps"));
}

TEST_F(WalkOnWindows, LinksSwappedInAfterListingAreOpenedAsLinks) {
    const fs::path outside = folder_ / "outside" / "precious.tmp";
    std::ofstream(outside) << "keep me";
    file("swap.tmp", 10, 48);
    OpenItemPtr top = open_top_folder(category());
    ASSERT_TRUE(top);
    std::vector<EntryInfo> listed;
    ASSERT_TRUE(list_folder(*top, [&](const EntryInfo& e) { listed.push_back(e); }));
    // One entry only, so the listing does not pass on "." or "..".
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0].reparse_point);
    // Swapped for a link to a file outside, between listing and deleting.
    fs::remove(folder_ / "category" / "swap.tmp");
    if (!::CreateSymbolicLinkW((folder_ / "category" / "swap.tmp").wstring().c_str(), outside.wstring().c_str(), 0))
        GTEST_SKIP() << "this Windows cannot make symbolic links (error " << ::GetLastError() << ")";
    OpenItemPtr item = open_child(*top, "swap.tmp", OpenFor::DeletingFile);
    // A refused open is accepted too; what must not happen is an open that lands on the target.
    if (item) {
        const std::optional<EntryInfo> info = item_info(*item);
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(info->reparse_point);  // the link itself, not its target
    }
    // Both handles are released before the walk, so that this test's own opens cannot cause a
    // sharing conflict in it.
    item.reset();
    top.reset();
    // With a minimum age of 0 the fresh link is not spared for being new, so the zero shows that
    // links are not counted as deleted files.
    EXPECT_EQ(walk_folder(category(), WalkRules{0, std::nullopt, true}, WalkMode::Delete).files, 0u);
    std::ifstream kept(outside);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
}

// A category folder that is itself a link or junction is not opened, so nothing behind it is walked.
TEST_F(WalkOnWindows, ACategoryFolderThatIsALinkIsNotWalked) {
    const fs::path outside = folder_ / "outside" / "old.tmp";
    std::ofstream(outside) << "keep me";
    const fs::path linked = folder_ / "linked_category";
    if (!::CreateSymbolicLinkW(linked.wstring().c_str(), (folder_ / "outside").wstring().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        GTEST_SKIP() << "this Windows cannot make symbolic links (error " << ::GetLastError() << ")";
    const std::string path = from_wide(linked.wstring());
    EXPECT_FALSE(open_top_folder(path)) << "the link was opened as the category's folder";
    // Age 0 would make old.tmp qualify at once if the walk went through the link.
    EXPECT_EQ(walk_folder(path, WalkRules{0, std::nullopt, true}, WalkMode::Delete).files, 0u);
    EXPECT_TRUE(fs::exists(outside));
}

// Wine cannot always make a link to open, so the open rules are checked as well: every open takes
// a link as itself, and only what is deleted is opened for deleting, as the kind it must be.
TEST(WalkRules, EveryOpenTakesALinkAsItself) {
    EXPECT_TRUE(top_folder_open_flags() & FILE_FLAG_OPEN_REPARSE_POINT);
    EXPECT_TRUE(top_folder_open_flags() & FILE_FLAG_BACKUP_SEMANTICS) << "a folder opens only with it";
    struct Case {
        OpenFor use;
        bool deletes;
        unsigned long kind;
    };
    // The kind makes an open fail when a file has been swapped for a folder, or the reverse, since
    // it was listed.
    const Case cases[] = {
        {OpenFor::Listing, false, FILE_DIRECTORY_FILE},
        {OpenFor::DeletingFile, true, FILE_NON_DIRECTORY_FILE},
        {OpenFor::DeletingFolder, true, FILE_DIRECTORY_FILE},
    };
    for (const Case& c : cases) {
        const OpenRule rule = child_open_rule(c.use);
        EXPECT_TRUE(rule.options & FILE_OPEN_REPARSE_POINT) << static_cast<int>(c.use);
        EXPECT_EQ((rule.access & DELETE) != 0, c.deletes) << static_cast<int>(c.use);
        // Masking with both bits also catches a rule that sets the two together or neither.
        EXPECT_EQ(rule.options & (FILE_DIRECTORY_FILE | FILE_NON_DIRECTORY_FILE), c.kind) << static_cast<int>(c.use);
        // NtCreateFile requires SYNCHRONIZE access whenever the synchronous option is given, so
        // the two are checked as a pair.
        EXPECT_TRUE((rule.access & SYNCHRONIZE) && (rule.options & FILE_SYNCHRONOUS_IO_NONALERT))
            << "the listing reads its batches synchronously";
    }
}
