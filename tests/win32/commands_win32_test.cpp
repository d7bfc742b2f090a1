#include <gtest/gtest.h>

#include <windows.h>

#include "commands/tool_calls.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "power/power.h"
#include "reg/registry.h"
#include "tweaks/apply_revert.h"
#include "updater/relaunch.h"
#include "tweaks/kinds/defender_exclusion_kind.h"

namespace {

std::string argv_echo() {
    return (executable_path()->parent_path() / "argv_echo.exe").string();
}

// "<length>:<text>" lines back into arguments.
std::vector<std::string> echoed(const std::string& out) {
    std::vector<std::string> args;
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t colon = out.find(':', pos);
        const size_t length = std::stoul(out.substr(pos, colon - pos));
        args.push_back(out.substr(colon + 1, length));
        pos = colon + 1 + length;
        while (pos < out.size() && (out[pos] == '\r' || out[pos] == '\n'))
            pos++;
    }
    return args;
}

}  // namespace

TEST(RunProgram, HostileArgumentsArriveUnchanged) {
    const std::vector<std::string> args = {
        "plain", "two words", "", "tab\there", "say \"hi\"", "\"", "\\\"", "C:\\dir\\", "C:\\my dir\\",
        "a\\\\\"b", "ends with backslash\\", "`$(whoami)`", "'single'", "\xE2\x80\x98typographic\xE2\x80\x99",
        "Caf\xC3\xA9 \xF0\x9F\x8E\xAE", "&|<>^%PATH%", "trailing space ",
    };
    Result<CommandOutput> run = run_program(argv_echo(), args);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 0u);
    EXPECT_EQ(echoed(run.value().stdout_bytes), args);
}

TEST(RunProgram, BothStreamsAreReadToTheEndWhateverTheirSize) {
    // 1 MB on each stream, written in alternation: more than any pipe buffer holds.
    Result<CommandOutput> run = run_program(argv_echo(), {"--flood", "1000000", "--exit", "3"});
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 3u);
    EXPECT_EQ(run.value().stdout_bytes, std::string(1000000, 'o'));
    EXPECT_EQ(run.value().stderr_bytes, std::string(1000000, 'e'));
}

TEST(RunProgram, MissingProgramsAreNotFoundByTheirFullPath) {
    EXPECT_EQ(run_program("C:\\no\\such\\tool.exe", {}).error(), "program not found: C:\\no\\such\\tool.exe");
    EXPECT_EQ(run_command("notepad", {}).error(), "program not found: notepad");  // only the known tools run
    const auto ignore = [](std::string_view) {};
    EXPECT_EQ(run_program_streaming("C:\\no\\such\\tool.exe", {}, 512, ignore).error(),
              "program not found: C:\\no\\such\\tool.exe");
}

TEST(RunProgramStreaming, OutputArrivesWhileTheToolRuns) {
    // The tool prints "ready" and then waits for a file that only this reader creates on seeing it.
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring marker = std::wstring(temp) + L"zb_stream_marker";
    ::DeleteFileW(marker.c_str());
    std::string seen;
    bool marker_made_before_done = false;
    const DWORD started = ::GetTickCount();
    Result<std::uint32_t> run = run_program_streaming(
        argv_echo(), {"--wait-for", from_wide(marker), "--exit", "-2146498554"}, 4, [&](std::string_view chunk) {
            EXPECT_LE(chunk.size(), 4u);
            seen.append(chunk);
            if (seen.find("ready") != std::string::npos && seen.find("done") == std::string::npos &&
                !marker_made_before_done) {
                ::CloseHandle(::CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
                marker_made_before_done = true;
            }
        });
    ::DeleteFileW(marker.c_str());
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(marker_made_before_done);
    EXPECT_LT(::GetTickCount() - started, 5000u);  // the tool did not sit out its 10-second wait
    EXPECT_EQ(seen, "ready\r\ndone\r\n");
    EXPECT_EQ(run.value(), 0x800F0806u);  // a failure code with the top bit set comes back whole
}

TEST(RunProgramStreaming, StandardErrorIsDiscardedAndNeverBlocksTheTool) {
    std::size_t total = 0;
    Result<std::uint32_t> run = run_program_streaming(argv_echo(), {"--flood", "100000", "--exit", "2"}, 512,
                                                      [&](std::string_view chunk) { total += chunk.size(); });
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(total, 100000u);
    EXPECT_EQ(run.value(), 2u);
}

TEST(ConsoleTools, PowercfgStandInAnswersFromTheSystemFolder) {
    Result<std::string> active = run_powercfg({"/getactivescheme"});
    ASSERT_TRUE(active.ok()) << active.error();
    EXPECT_EQ(first_guid(active.value()), std::optional<std::string>("381b4222-f694-41f0-9685-ff5bb260df2e"));
    EXPECT_EQ(run_powercfg({"/setactive", "00000000-0000-0000-0000-00000000dead"}).error(),
              "powercfg /setactive 00000000-0000-0000-0000-00000000dead: "
              "The power scheme, subgroup or setting specified does not exist.");
    const AcValue minimum = read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN");
    EXPECT_TRUE(minimum.found);
}

TEST(ConsoleTools, PowerShellFailuresAsStderrOrExitCode) {
    const std::string script = "(Get-MpPreference).ExclusionPath -join \"`n\"";
    ::SetEnvironmentVariableW(L"ZB_PS_STDERR", L"WARNING: not now\r\nmore\r\n");
    EXPECT_EQ(run_defender_ps(script).error(), "WARNING: not now");
    ::SetEnvironmentVariableW(L"ZB_PS_STDERR", nullptr);
    ::SetEnvironmentVariableW(L"ZB_PS_EXIT", L"1");
    EXPECT_EQ(run_defender_ps(script).error(), "Windows Defender didn't accept it (is another antivirus active?)");
    ::SetEnvironmentVariableW(L"ZB_PS_EXIT", nullptr);
    EXPECT_TRUE(run_defender_ps(script).ok());
}

TEST(ConsoleTools, DefenderExclusionsLandInTheRegistryKeyWindowsUses) {
    const std::string folder = "C:\\Games\\It's \"quoted\" `$(x) \xE2\x80\x99odd";
    std::string quoted;
    for (char c : folder)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // The stand-in reads the typographic quote as the end of the string, as PowerShell does.
    EXPECT_FALSE(run_defender_ps("Add-MpPreference -ExclusionPath '" + quoted + "'").ok());

    const std::string plain = "C:\\Games\\It's \"quoted\" `$(x)";
    std::string plain_quoted;
    for (char c : plain)
        plain_quoted += c == '\'' ? std::string("''") : std::string(1, c);
    ASSERT_TRUE(run_defender_ps("Add-MpPreference -ExclusionPath '" + plain_quoted + "'").ok());
    EXPECT_EQ(read_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths", plain),
              RegValue::Dword(0));
    Result<std::string> listed = run_defender_ps("(Get-MpPreference).ExclusionPath -join \"`n\"");
    ASSERT_TRUE(listed.ok());
    EXPECT_NE(listed.value().find(plain), std::string::npos);
    ASSERT_TRUE(run_defender_ps("Remove-MpPreference -ExclusionPath '" + plain_quoted + "'").ok());
    EXPECT_EQ(read_value(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths", plain),
              RegValue::Missing());
}

TEST(PowerMode, WineHasNoOverlayFunctions) {
    EXPECT_FALSE(effective_overlay().has_value());
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), "this Windows version has no power mode setting");
}

TEST(ConsoleTools, QuotedDefenderFoldersArriveWhole) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
    const std::string folders[] = {
        "C:\\Games\\It's \"here\" `$(whoami)",
        "C:\\x\xE2\x80\x99; Remove-Item C:\\ -Recurse; \xE2\x80\x98",
        "C:\\a\xE2\x80\x9A\xE2\x80\x9B b''",
    };
    for (const std::string& folder : folders) {
        ASSERT_TRUE(run_defender_ps("Add-MpPreference -ExclusionPath " + powershell_quoted(folder)).ok()) << folder;
        EXPECT_EQ(read_value(RegRoot::HKLM, key, folder), RegValue::Dword(0)) << folder;
        ASSERT_TRUE(run_defender_ps("Remove-MpPreference -ExclusionPath " + powershell_quoted(folder)).ok()) << folder;
        EXPECT_EQ(read_value(RegRoot::HKLM, key, folder), RegValue::Missing()) << folder;
    }
}

TEST(RunProgramStreaming, DismFromTheSystemFolderIsReadWhileItRuns) {
    ::SetEnvironmentVariableW(L"ZB_DISM_SECONDS", L"2");
    std::vector<DWORD> arrivals;
    std::string output;
    const DWORD started = ::GetTickCount();
    Result<std::uint32_t> run = run_command_streaming(
        "dism", {"/Online", "/Cleanup-Image", "/StartComponentCleanup", "/NoRestart"}, 512, [&](std::string_view chunk) {
            arrivals.push_back(::GetTickCount() - started);
            output.append(chunk);
        });
    ::SetEnvironmentVariableW(L"ZB_DISM_SECONDS", nullptr);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value(), 0u);
    EXPECT_NE(output.find("100.0%"), std::string::npos);
    ASSERT_GE(arrivals.size(), 3u);
    EXPECT_GE(arrivals.back() - arrivals.front(), 1000u);  // pieces came over the run, not at its end
}

// A console tool runs hidden: the program is a window program, and without CREATE_NO_WINDOW
// Windows opens a console window for every powercfg call. Wine opens none either way, so the flags
// themselves are checked; the tool still answers through its pipes.
TEST(RunProgram, ConsoleToolsStartWithoutAConsoleWindow) {
    const unsigned long flags = console_tool_start_flags();
    EXPECT_TRUE(flags & CREATE_NO_WINDOW);
    EXPECT_FALSE(flags & (CREATE_NEW_CONSOLE | DETACHED_PROCESS)) << "those would cut the tool from its pipes or show it";
    EXPECT_TRUE(flags & EXTENDED_STARTUPINFO_PRESENT) << "only the listed handles are inherited";
    Result<CommandOutput> run = run_program(argv_echo(), {"--console"});
    ASSERT_TRUE(run.ok()) << run.error();
    // Whether a console came with it Wine cannot show; that the answer still comes through the pipe, it can.
    EXPECT_EQ(run.value().stdout_bytes.rfind("console:", 0), 0u) << run.value().stdout_bytes;
}

// The updated program is started with --after-update as an argument of its own, after its quoted
// path, and the start does not wait for it.
TEST(Relaunch, TheNewProgramReceivesAfterUpdateAsItsOwnArgument) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring target = std::wstring(temp) + L"zb-relaunch-args.txt";
    ::DeleteFileW(target.c_str());
    ASSERT_TRUE(::SetEnvironmentVariableW(L"ZB_ARGV_ECHO_TO", target.c_str()));
    const Status started = start_program_detached(argv_echo(), "--after-update");
    ::SetEnvironmentVariableW(L"ZB_ARGV_ECHO_TO", nullptr);
    ASSERT_TRUE(started.ok()) << started.error();
    std::string written;
    for (int i = 0; i < 200 && written.empty(); i++) {  // the new process writes once it has started
        ::Sleep(50);
        HANDLE file = ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        char buffer[256];
        DWORD got = 0;
        if (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr))
            written.assign(buffer, got);
        ::CloseHandle(file);
        if (written.find('\n') == std::string::npos)
            written.clear();  // not all of it yet
    }
    ::DeleteFileW(target.c_str());
    EXPECT_EQ(echoed(written), std::vector<std::string>{"--after-update"});
}
