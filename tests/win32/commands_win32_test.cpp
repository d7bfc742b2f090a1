#include <gtest/gtest.h>

#include <windows.h>

#include "commands/commands.h"
#include "platform/process_info.h"
#include "power/power.h"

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

TEST(RunProgram, MissingProgramsAreNotFound) {
    EXPECT_EQ(run_program("C:\\no\\such\\tool.exe", {}).error(), "program not found");
    EXPECT_EQ(run_command("notepad", {}).error(), "program not found");  // only the known tools run
}

TEST(ConsoleTools, PowercfgStandInAnswersFromTheSystemFolder) {
    Result<std::string> active = run_powercfg({"/getactivescheme"});
    ASSERT_TRUE(active.ok()) << active.error();
    EXPECT_EQ(first_guid(active.value()), std::optional<std::string>(BALANCED_SCHEME));
    EXPECT_EQ(run_powercfg({"/setactive", "00000000-0000-0000-0000-00000000dead"}).error(),
              "powercfg /setactive 00000000-0000-0000-0000-00000000dead: "
              "The power scheme, subgroup or setting specified does not exist.");
    const AcValue minimum = read_ac_value("SUB_PROCESSOR", "PROCTHROTTLEMIN");
    EXPECT_TRUE(minimum.found);
}

TEST(ConsoleTools, PowerShellFailuresAsStderrOrExitCode) {
    const std::string script = "Add-MpPreference -ExclusionPath 'C:\\Games\\\"x\"' ; echo `\"done`\"";
    ::SetEnvironmentVariableW(L"ZB_PS_STDERR", L"WARNING: not now\r\nmore\r\n");
    ::SetEnvironmentVariableW(L"ZB_PS_EXIT", L"0");
    EXPECT_EQ(run_defender_ps(script).error(), "WARNING: not now");
    ::SetEnvironmentVariableW(L"ZB_PS_STDERR", nullptr);
    ::SetEnvironmentVariableW(L"ZB_PS_EXIT", L"1");
    EXPECT_EQ(run_defender_ps(script).error(), DEFENDER_REFUSED);
    ::SetEnvironmentVariableW(L"ZB_PS_EXIT", nullptr);
    ::SetEnvironmentVariableW(L"ZB_PS_STDOUT", L"ok");
    Result<std::string> fine = run_defender_ps(script);
    ::SetEnvironmentVariableW(L"ZB_PS_STDOUT", nullptr);
    ASSERT_TRUE(fine.ok()) << fine.error();
    EXPECT_EQ(fine.value(), "ok");
}

TEST(PowerMode, WineHasNoOverlayFunctions) {
    EXPECT_FALSE(effective_overlay().has_value());
    EXPECT_EQ(set_overlay(BEST_PERFORMANCE_OVERLAY).error(), NO_POWER_MODE);
}
