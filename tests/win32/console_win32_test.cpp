// The console output of a run without a window, and the console twin ZintraBoost.com: its logic
// (console_twin.h) called here, and the real twin started with its output in a file and a pipe.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console_twin.h"
#include "entry/console_output.h"
#include "platform/process_info.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"

namespace {

std::string temp_path(const std::string& name) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return from_wide(folder) + "zb-console-" + std::to_string(::GetCurrentProcessId()) + "-" + name;
}

// A file or a pipe that standard output or standard error can be pointed at, and what reached it.
class Sink {
public:
    static Sink file(const std::string& name) {
        Sink sink;
        sink.path_ = temp_path(name);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        sink.write_.reset(::CreateFileW(to_wide(sink.path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        return sink;
    }
    static Sink pipe() {
        Sink sink;
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE read = nullptr, write = nullptr;
        if (::CreatePipe(&read, &write, &inherit, 1 << 20)) {
            ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
            sink.read_.reset(read);
            sink.write_.reset(write);
        }
        return sink;
    }
    Sink(Sink&&) = default;
    ~Sink() {
        if (!path_.empty())
            ::DeleteFileW(to_wide(path_).c_str());
    }

    HANDLE handle() const { return write_.get(); }
    bool ok() const { return static_cast<bool>(write_); }
    // Everything written so far; the test's own writing end is closed first.
    std::string text() {
        write_.reset();
        std::string bytes;
        char buffer[4096];
        DWORD got = 0;
        if (path_.empty()) {
            // Only what is there: a Wine service that inherited the pipe may keep it open.
            DWORD waiting = 0;
            while (::PeekNamedPipe(read_.get(), nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
                   ::ReadFile(read_.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
                bytes.append(buffer, got);
            return bytes;
        }
        const UniqueHandle file(::CreateFileW(to_wide(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
        while (file && ::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes.append(buffer, got);
        return bytes;
    }

private:
    Sink() = default;
    std::string path_;
    UniqueHandle read_, write_;
};

// Points one of this process's standard handles elsewhere for as long as it lives.
class StandardHandle {
public:
    StandardHandle(DWORD which, HANDLE to) : which_(which), before_(::GetStdHandle(which)) { ::SetStdHandle(which, to); }
    ~StandardHandle() { ::SetStdHandle(which_, before_); }

private:
    DWORD which_;
    HANDLE before_;
};

std::string beside_tests(const char* name) {
    return (executable_path()->parent_path() / name).string();
}

const char* const NOT_ELEVATED_LINE =
    "Zintra Boost changes Windows settings and needs an elevated console: open Command Prompt or PowerShell with "
    "\"Run as administrator\" and run this again. Nothing was changed.\r\n";
const char* const HELP_FIRST_LINE = "Zintra Boost: Windows settings for THE FINALS, without the window.\n";

}  // namespace

// A redirected output gets every line, whole, in order and each on its own line; none goes to a
// console instead.
TEST(ConsoleOutput, EveryLineReachesARedirectedFileOrPipeOnItsOwnLine) {
    for (bool pipe : {false, true}) {
        Sink sink = pipe ? Sink::pipe() : Sink::file("lines.txt");
        ASSERT_TRUE(sink.ok());
        {
            const StandardHandle redirected(STD_OUTPUT_HANDLE, sink.handle());
            const std::unique_ptr<ConsoleOutput> console = open_console_output();
            console->line("Apply: 3 switched on");
            console->line("");
            console->line("Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93");  // UTF-8 as it is, not a code page's
        }
        EXPECT_EQ(sink.text(), "Apply: 3 switched on\r\n\r\nGr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93\r\n")
            << (pipe ? "pipe" : "file");
    }
}

TEST(ConsoleTwin, WhatTheArgumentsAskFor) {
    struct Case {
        std::vector<std::string> args;
        bool elevated;
        TwinStep step;
    };
    const Case cases[] = {
        {{"ZintraBoost.com", "--help"}, false, TwinStep::PrintHelp},
        {{"ZintraBoost.com", "--help"}, true, TwinStep::PrintHelp},
        {{"ZintraBoost.com", "--help", "--report", "r.json"}, true, TwinStep::RunAndWait},  // the program refuses it
        {{"ZintraBoost.com", "--help", "--report", "r.json"}, false, TwinStep::NotElevated},
        {{"ZintraBoost.com", "--revert-all"}, true, TwinStep::RunAndWait},
        {{"ZintraBoost.com", "--revert-all"}, false, TwinStep::NotElevated},
        {{"ZintraBoost.com", "--apply", "pc.json", "--restore-point"}, true, TwinStep::RunAndWait},
        {{"ZintraBoost.com", "--apply", "pc.json"}, false, TwinStep::NotElevated},
        {{"ZintraBoost.com"}, true, TwinStep::StartWindow},
        {{"ZintraBoost.com"}, false, TwinStep::NotElevated},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(twin_step(c.args, c.elevated), c.step) << shown << (c.elevated ? "(elevated)" : "(not elevated)");
    }
}

// The twin waits for the program, also for an action of one argument, and ends with its exit code;
// the program writes to the twin's own output.
TEST(ConsoleTwin, RunsTheProgramWithItsArgumentsAndEndsWithItsExitCode) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    const Case cases[] = {
        {{"ZintraBoost.com", "--revert-all"}, 0, "12:--revert-all\n"},
        {{"ZintraBoost.com", "two words", "--exit", "740"}, 740, "9:two words\n"},
        {{"ZintraBoost.com", "--exit", "3010"}, 3010, ""},
    };
    for (const Case& c : cases) {
        Sink out = Sink::file("twin-out.txt");
        ASSERT_TRUE(out.ok());
        int code = -1;
        {
            const StandardHandle redirected(STD_OUTPUT_HANDLE, out.handle());
            code = run_console_twin(c.args, beside_tests("argv_echo.exe"), true);
        }
        EXPECT_EQ(code, c.code) << c.args[1];
        std::string echoed = out.text();
        echoed.erase(std::remove(echoed.begin(), echoed.end(), '\r'), echoed.end());  // the C runtime's text mode
        EXPECT_EQ(echoed, c.out) << c.args[1];
    }
}

TEST(ConsoleTwin, HelpNeedsNoRightsAndRefusalsSayWhyOnStandardError) {
    struct Case {
        std::vector<std::string> args;
        std::string program;
        bool elevated;
        int code;
        std::string out, err;  // out: how it starts
    };
    const Case cases[] = {
        {{"ZintraBoost.com", "--help"}, "C:\\no\\such\\ZintraBoost.exe", false, 0, HELP_FIRST_LINE, ""},
        {{"ZintraBoost.com", "--revert-all"}, beside_tests("argv_echo.exe"), false, 740, "", NOT_ELEVATED_LINE},
        {{"ZintraBoost.com"}, beside_tests("argv_echo.exe"), false, 740, "", NOT_ELEVATED_LINE},
        {{"ZintraBoost.com", "--revert-all"}, beside_tests("no-such-program.exe"), true, 1,
         "", "Could not start " + beside_tests("no-such-program.exe") + " (error 2).\r\n"},
    };
    for (const Case& c : cases) {
        Sink out = Sink::file("twin-out.txt"), err = Sink::file("twin-err.txt");
        ASSERT_TRUE(out.ok() && err.ok());
        int code = -1;
        {
            const StandardHandle to_out(STD_OUTPUT_HANDLE, out.handle());
            const StandardHandle to_err(STD_ERROR_HANDLE, err.handle());
            code = run_console_twin(c.args, c.program, c.elevated);
        }
        const std::string what = c.args.back() + (c.elevated ? " (elevated)" : " (not elevated)");
        EXPECT_EQ(code, c.code) << what;
        const std::string printed = out.text();
        EXPECT_EQ(c.out.empty() ? printed : printed.substr(0, c.out.size()), c.out) << what;
        EXPECT_EQ(err.text(), c.err) << what;
    }
    // Windows itself can refuse the start for want of rights.
    const TwinStartFailure refused = twin_start_failure("C:\\Tools\\ZintraBoost.exe", 740);
    EXPECT_EQ(refused.exit_code, 740);
    EXPECT_EQ(refused.line + "\r\n", NOT_ELEVATED_LINE);
    const TwinStartFailure other = twin_start_failure("C:\\Tools\\ZintraBoost.exe", 5);
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_EQ(other.line, "Could not start C:\\Tools\\ZintraBoost.exe (error 5).");
}

// The real ZintraBoost.com, started as a console starts it with its output redirected: it waits for
// ZintraBoost.exe beside it and ends with its exit code (as GetExitCodeProcess reads it, not only
// the low byte a shell sees); the lines arrive before it ends.
TEST(ConsoleTwin, TheRealTwinWaitsForTheProgramWithItsOutputInAFileOrAPipe) {
    struct Case {
        std::string args;
        bool pipe;
        DWORD code;
        std::string out;  // what it printed ("--help": how that starts)
    };
    const Case cases[] = {
        {"--apply", false, 2, "--apply needs a file name after it. Nothing was changed.\r\n"},
        {"--save", true, 2, "--save needs a file name after it. Nothing was changed.\r\n"},
        {"--help", true, 0, HELP_FIRST_LINE},
    };
    for (const Case& c : cases) {
        Sink out = c.pipe ? Sink::pipe() : Sink::file("real-twin.txt");
        ASSERT_TRUE(out.ok());
        std::wstring command_line = L"ZintraBoost.com " + to_wide(c.args);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = out.handle();
        startup.hStdError = out.handle();
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(::CreateProcessW(to_wide(ZB_CONSOLE_PROGRAM).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                     CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
            << ::GetLastError();
        const UniqueHandle process(started.hProcess), thread(started.hThread);
        ASSERT_EQ(::WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0) << c.args;
        DWORD code = 12345;
        ASSERT_TRUE(::GetExitCodeProcess(process.get(), &code));
        EXPECT_EQ(code, c.code) << c.args;
        const std::string printed = out.text();
        EXPECT_EQ(c.args == "--help" ? printed.substr(0, c.out.size()) : printed, c.out)
            << c.args << (c.pipe ? " (pipe)" : " (file)");
    }
}
