#include <gtest/gtest.h>

#include "commands/tool_calls.h"
#include "platform/command_line.h"
#include "sim/sim_pc.h"

namespace {

CommandOutput output(std::uint32_t code, std::string out, std::string err) {
    return CommandOutput{code, std::move(out), std::move(err)};
}

// Resetting on both sides means a test starts without tools or registry values left by an earlier
// one, and leaves none for tests that don't use this fixture.
class Commands : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

}  // namespace

TEST(QuoteArgument, FollowsTheRulesCommandLineToArgvWReverses) {
    struct Case {
        std::string in, out;
    };
    // Quotes are added only for an empty argument, white space or a quote. In the "C:\my path\"
    // case the space forces quotes, so the single final backslash becomes two; otherwise it would
    // escape the closing quote.
    const Case cases[] = {
        {"/list", "/list"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\path\\", "C:\\path\\"},                      // no quoting needed: backslashes stay literal
        {"C:\\my path\\", "\"C:\\my path\\\\\""},            // doubled before the closing quote
        {"a\\\"b", "\"a\\\\\\\"b\""},                       // backslash before a quote
        {"`$x", "`$x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quote_argument(c.in), c.out) << c.in;
    EXPECT_EQ(build_command_line("C:\\Windows\\system32\\powercfg.exe", {"/qh", "SCHEME_CURRENT"}),
              "C:\\Windows\\system32\\powercfg.exe /qh SCHEME_CURRENT");
}

TEST(SystemTools, KnownToolsLiveBelowTheSystemFolderOnly) {
    EXPECT_EQ(system_tool_path("powercfg"), "powercfg.exe");
    EXPECT_EQ(system_tool_path("powershell"), "WindowsPowerShell\\v1.0\\powershell.exe");
    EXPECT_EQ(system_tool_path("dism"), "dism.exe");
    // An unknown name gives an empty path, so neither a relative path nor a real program such as
    // cmd gets through as a tool.
    EXPECT_EQ(system_tool_path("..\\evil"), "");
    EXPECT_EQ(system_tool_path("cmd"), "");
}

TEST_F(Commands, PowercfgFailureTextsCarryArgumentsAndTrimmedStderr) {
    // The handler reads args[0] unchecked, so each powercfg call here must pass at least one
    // argument.
    sim::set_tool("powercfg", [](const std::vector<std::string>& args) {
        if (args[0] == "/quiet")
            return output(1, "", "");
        if (args[0] == "/ok")
            return output(0, " out \r\n", "ignored");
        return output(1, "", "\r\n  The power scheme, subgroup or setting specified does not exist.\r\n");
    });
    EXPECT_EQ(run_powercfg({"/setactive", "nope"}).error(),
              "powercfg /setactive nope: The power scheme, subgroup or setting specified does not exist.");
    // Exit code 1 with empty stderr is still an error; the text then ends after the colon and
    // space.
    EXPECT_EQ(run_powercfg({"/quiet"}).error(), "powercfg /quiet: ");
    EXPECT_EQ(run_powercfg({"/ok"}).value(), " out \r\n");  // untrimmed
    // An empty handler takes the tool off the simulated PC, which gives a different error from a
    // tool that ran and failed.
    sim::set_tool("powercfg", {});
    EXPECT_EQ(run_powercfg({"/list"}).error(), "program not found: C:\\Windows\\System32\\powercfg.exe");
}

TEST_F(Commands, DefenderResultsFollowStderrThenExitCode) {
    struct Case {
        CommandOutput tool;
        bool ok;
        std::string text;
    };
    // Any stderr text means failure, even with exit code 0, and only its first line is reported.
    // Blank stderr with exit code 1 gets the general text. The invalid byte FF comes back as EF BF
    // BD, the UTF-8 replacement character.
    const Case cases[] = {
        {output(0, "done\r\n", ""), true, "done\r\n"},
        {output(0, "", "WARNING: first line\r\nsecond line\r\n"), false, "WARNING: first line"},
        {output(1, "", "  \r\n"), false, "Windows Defender didn't accept it (is another antivirus active?)"},
        {output(5, "", "Add-MpPreference : denied"), false, "Add-MpPreference : denied"},
        {output(0, "", "\xFF bad\r\n"), false, "\xEF\xBF\xBD bad"},
    };
    for (const Case& c : cases) {
        sim::set_tool("powershell", [&](const std::vector<std::string>&) { return c.tool; });
        Result<std::string> result = run_defender_ps("Add-MpPreference -ExclusionPath 'C:\\x'");
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        EXPECT_EQ(c.ok ? result.value() : result.error(), c.text);
    }
    const std::vector<sim::ToolCall> calls = sim::tool_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().program, "powershell");
    EXPECT_EQ(calls.back().args, (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-Command",
                                                            "Add-MpPreference -ExclusionPath 'C:\\x'"}));
}

TEST_F(Commands, PowerShellModelKeepsDefenderExclusionsInTheRegistry) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
    // A doubled quote inside a single-quoted PowerShell string stands for one quote, so the
    // registry value is named with "It's".
    ASSERT_TRUE(run_defender_ps("Add-MpPreference -ExclusionPath 'D:\\Steam\\It''s here'").ok());
    EXPECT_EQ(read_value(RegRoot::HKLM, key, "D:\\Steam\\It's here"), RegValue::Dword(0));
    // A typographic quote ends a PowerShell string too: what follows is a command of its own.
    EXPECT_FALSE(run_defender_ps("Add-MpPreference -ExclusionPath 'D:\\x\xE2\x80\x99; Remove-Item C:\\'").ok());
    // The one value left is the exclusion from the first call: the refused command neither added
    // nor removed anything.
    EXPECT_EQ(list_values(RegRoot::HKLM, key).size(), 1u);
    ASSERT_TRUE(run_defender_ps("Remove-MpPreference -ExclusionPath 'D:\\Steam\\It''s here'").ok());
    EXPECT_TRUE(list_values(RegRoot::HKLM, key).empty());

    // Drive D has the media type "Unspecified", which must be passed on as it is and not dropped.
    PowershellConfig config;
    config.hvci_running = true;
    config.media = {{'C', "SSD"}, {'D', "Unspecified"}};
    sim::set_powershell_config(config);
    Result<CommandOutput> probe = run_command(
        "powershell", powershell_args("try { $g = Get-CimInstance -Namespace root\\Microsoft\\Windows\\DeviceGuard "
                                      "-ClassName Win32_DeviceGuard -ErrorAction Stop; 'hvci=' + [int]($g."
                                      "SecurityServicesRunning -contains 2) } catch {}\n"
                                      "try { $p = Get-Partition -DriveLetter C -ErrorAction Stop; } catch {}\n"
                                      "try { $p = Get-Partition -DriveLetter D -ErrorAction Stop; } catch {}\n"));
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe.value().stdout_bytes, "hvci=1\r\nmediaC=SSD\r\nmediaD=Unspecified\r\n");
}
