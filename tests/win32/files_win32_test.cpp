#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_write_calls.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process_info.h"
#include "platform/win32_handle.h"
#include "reg/registry.h"
#include "tweaks/records/backup.h"
#include "tweaks/windows_settings.h"
#include "tweaks/records/backup_file.h"

namespace {

std::string scratch_folder() {
    return executable_path()->parent_path().string() + "\\files-test-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

}  // namespace

TEST(Files, WriteMoveAndReadWithNonAsciiNames) {
    const std::string folder = scratch_folder() + "\\Caf\xC3\xA9 \xE2\x9C\x93";
    ASSERT_TRUE(create_directories(folder));
    EXPECT_TRUE(is_directory(folder));
    const std::string tmp = folder + "\\backup.tmp", target = folder + "\\backup.json";
    ASSERT_TRUE(write_file(target, "old", false));
    ASSERT_TRUE(write_file(tmp, std::string("new\0bytes", 9), true));
    ASSERT_TRUE(move_file_replacing(tmp, target, true));
    EXPECT_FALSE(is_file(tmp));
    EXPECT_EQ(read_file(target), std::optional<std::string>(std::string("new\0bytes", 9)));
    EXPECT_FALSE(read_file(folder + "\\missing").has_value());
    EXPECT_FALSE(is_file(folder));
    EXPECT_FALSE(move_file_replacing(folder + "\\missing", target, true));
    std::error_code ec;
    std::filesystem::remove_all(executable_path()->parent_path() / ("files-test-" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name())), ec);
}

// A durable write is flushed before its rename, and the rename is written through, in place: only a
// PC that loses its power can show this, so the steps themselves are checked.
TEST(Files, ADurableWriteFlushesBeforeItsWrittenThroughRename) {
    for (const bool durable : {true, false}) {
        const DiskWriteSteps steps = disk_write_steps(durable);
        EXPECT_EQ(steps.flush_before_rename, durable);
        EXPECT_EQ((steps.move_flags & MOVEFILE_WRITE_THROUGH) != 0, durable);
        EXPECT_TRUE(steps.move_flags & MOVEFILE_REPLACE_EXISTING);
        EXPECT_FALSE(steps.move_flags & (MOVEFILE_COPY_ALLOWED | MOVEFILE_DELAY_UNTIL_REBOOT))
            << "a copy or a move at the next start is not one step";
    }
}

namespace {

// Windows' own write calls, each one kept as it is made: "write <size>", "flush", "move <flags>".
// A write takes at most `piece` bytes, as a disk that takes less than it was given.
struct RecordedWrites {
    std::vector<std::string> calls;
    DWORD piece = 1u << 30;
    bool refuse_flush = false;

    FileWriteCalls real() {
        const FileWriteCalls& windows = windows_file_writes();
        return FileWriteCalls{
            [this, &windows](HANDLE file, const void* data, DWORD size, DWORD* wrote) {
                calls.push_back("write " + std::to_string(size));
                return windows.write(file, data, std::min(size, piece), wrote);
            },
            [this, &windows](HANDLE file) {
                calls.push_back("flush");
                if (refuse_flush) {
                    ::SetLastError(ERROR_IO_DEVICE);
                    return FALSE;
                }
                return windows.flush(file);
            },
            [this, &windows](const wchar_t* from, const wchar_t* to, DWORD flags) {
                calls.push_back("move " + std::to_string(flags));
                return windows.move(from, to, flags);
            },
        };
    }
};

}  // namespace

// The steps above are the ones a write takes: a durable write is flushed after its last byte and
// before it is reported written, its rename is written through; a write that is not durable does
// neither. Every byte is written, also when the disk takes less than it was given at a time.
TEST(Files, TheWritesTakeTheirStepsAndWriteEveryByte) {
    const std::string folder = scratch_folder();
    ASSERT_TRUE(create_directories(folder));
    const std::string tmp = folder + "\\history.tmp", target = folder + "\\history.jsonl";
    std::string bytes(2500000, '\0');
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = static_cast<char>(i * 7 % 256);
    for (const bool durable : {true, false}) {
        RecordedWrites recorded;
        ASSERT_EQ(write_bytes_with(recorded.real(), tmp, bytes, durable), 0u);
        ASSERT_EQ(move_replacing_with(recorded.real(), tmp, target, durable), 0u);
        const std::string moved = "move " + std::to_string(durable ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
                                                                   : MOVEFILE_REPLACE_EXISTING);
        std::vector<std::string> expected = {"write 1048576", "write 1048576", "write 402848"};
        if (durable)
            expected.push_back("flush");
        expected.push_back(moved);
        EXPECT_EQ(recorded.calls, expected) << (durable ? "durable" : "not durable");
        EXPECT_EQ(read_file(target), std::optional<std::string>(bytes));
        EXPECT_FALSE(is_file(tmp));
    }

    RecordedWrites slow;
    slow.piece = 1000;
    ASSERT_EQ(write_bytes_with(slow.real(), target, bytes.substr(0, 2500), true), 0u);
    EXPECT_EQ(slow.calls, (std::vector<std::string>{"write 2500", "write 1500", "write 500", "flush"}));
    EXPECT_EQ(read_file(target), std::optional<std::string>(bytes.substr(0, 2500)));

    // A disk that takes nothing ends the write with an error instead of asking for ever; a refused
    // flush is a failed write.
    RecordedWrites full;
    full.piece = 0;
    EXPECT_EQ(write_bytes_with(full.real(), target, "{}", true), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(full.calls, (std::vector<std::string>{"write 2"}));
    RecordedWrites unflushed;
    unflushed.refuse_flush = true;
    EXPECT_EQ(write_bytes_with(unflushed.real(), target, "{}", true), static_cast<DWORD>(ERROR_IO_DEVICE));

    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(folder), ec);
}

TEST(Environment, VariablesAndLocalTime) {
    ::SetEnvironmentVariableW(L"ZB_TEST_VALUE", L"Caf\u00e9");
    EXPECT_EQ(environment_variable("ZB_TEST_VALUE"), std::optional<std::string>("Caf\xC3\xA9"));
    ::SetEnvironmentVariableW(L"ZB_TEST_VALUE", nullptr);
    EXPECT_FALSE(environment_variable("ZB_TEST_VALUE").has_value());
    EXPECT_TRUE(environment_variable("APPDATA").has_value());
    const LocalTime now = local_time();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.day, 31);
}

TEST(WindowsSettings, WhatWineAnswers) {
    // Wine answers the accessibility queries with all flags 0, client-area animation on and no
    // display kernel adapter information.
    std::optional<AccessFlags> flags = access_flags();
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(*flags, (AccessFlags{0, 0, 0}));
    std::optional<AnimationSwitches> animations = animation_switches();
    ASSERT_TRUE(animations.has_value());
    EXPECT_TRUE(animations->client_area);
    EXPECT_FALSE(animations->minimize_maximize);
    EXPECT_FALSE(gpu_scheduling().has_value());
}

// The mouse change is saved to the user's profile, not only made for this session: Windows would
// lose it at the next sign-in. Wine keeps a saved value in HKCU and an unsaved one elsewhere. (The
// animation and shortcut changes go through the same flags, but Wine saves neither, so only Windows
// can show them.)
TEST(WindowsSettings, TheMouseChangeIsSavedToTheUsersProfile) {
    const char* const MOUSE = "Control Panel\\Mouse";
    apply_mouse_parameters(0, 0, 0);
    EXPECT_EQ(read_value(RegRoot::HKCU, MOUSE, "MouseSpeed"), RegValue::Str("0"));
    EXPECT_EQ(read_value(RegRoot::HKCU, MOUSE, "MouseThreshold1"), RegValue::Str("0"));
    apply_mouse_parameters(6, 10, 1);
    EXPECT_EQ(read_value(RegRoot::HKCU, MOUSE, "MouseSpeed"), RegValue::Str("1"));
    EXPECT_EQ(read_value(RegRoot::HKCU, MOUSE, "MouseThreshold1"), RegValue::Str("6"));
    EXPECT_EQ(read_value(RegRoot::HKCU, MOUSE, "MouseThreshold2"), RegValue::Str("10"));
}

TEST(BackupStore, SaveThenLoadInTheRealDataFolder) {
    const std::string appdata = scratch_folder();
    ::SetEnvironmentVariableW(L"APPDATA", std::filesystem::path(appdata).wstring().c_str());
    Backup b;
    b.reg["game_mode|HKCU|Software\\Microsoft\\GameBar|AutoGameModeEnabled"] = RegValue::Missing();
    b.defender_added = {"C:\\Games\\It's here"};
    ASSERT_TRUE(save_backup(b).ok());
    EXPECT_TRUE(is_file(appdata + "\\ZintraBoost\\backup.json"));
    EXPECT_FALSE(is_file(appdata + "\\ZintraBoost\\backup.tmp"));
    EXPECT_EQ(load_backup(), b);
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(appdata), ec);
}

TEST(BackupStore, ATemporaryFileHeldOpenStopsTheSaveAndSaysWhy) {
    const std::string appdata = scratch_folder();
    ::SetEnvironmentVariableW(L"APPDATA", std::filesystem::path(appdata).wstring().c_str());
    Backup b;
    b.hibernate_was_on = true;
    ASSERT_TRUE(save_backup(b).ok());
    const std::string tmp = appdata + "\\ZintraBoost\\backup.tmp";
    {
        // Another program holds backup.tmp open and shares it with nobody.
        UniqueHandle held(::CreateFileW(std::filesystem::path(tmp).wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);

        b.hibernate_was_on = false;
        const Status saved = save_backup(b);

        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error(), "the file is in use by another program");
        EXPECT_EQ(load_backup().hibernate_was_on, std::optional<bool>(true));
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(appdata), ec);
}
