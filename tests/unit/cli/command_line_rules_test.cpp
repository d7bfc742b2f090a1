// The command line's rules, each over every action and option it concerns: who may change
// settings, which options go together, what an open window does to a run, what a report holds and
// which exit code each outcome ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "crash/pc_picture.h"
#include "history/history.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tweaks/catalog.h"
#include "sim/sim_pc.h"
#include "unit/cli/command_line_fixture.h"

using namespace cli_test;

namespace {

const char* const APPDATA = "C:\\Users\\Player\\AppData\\Roaming";
const char* const SAVED = "C:\\Deploy\\saved.json";

const char* const NOT_ELEVATED =
    "Zintra Boost changes Windows settings and needs an elevated console: open Command Prompt or PowerShell with "
    "\"Run as administrator\" and run this again. Nothing was changed.";
const char* const ALREADY_RUNNING =
    "Zintra Boost is already running. Close its window, or wait until its command-line run ends, then try again. "
    "Nothing was changed.";

// The runs that change settings, each with the action its history line and report name.
struct ChangingRun {
    std::vector<std::string> args;
    const char* action;
};

const std::vector<ChangingRun>& changing_runs() {
    static const std::vector<ChangingRun> runs = {
        {{"--apply", SETTINGS}, "apply"},
        {{"--apply-recommended"}, "apply-recommended"},
        {{"--revert-all"}, "revert-all"},
        {{"--restore-point"}, "restore-point"},
        {{"--restore-point", "--apply", SETTINGS}, "apply"},
        {{"--apply-recommended", "--restore-point"}, "apply-recommended"},
        {{"--revert-all", "--restore-point"}, "revert-all"},
    };
    return runs;
}

std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

std::vector<std::string> with_report(std::vector<std::string> args) {
    args.push_back("--report");
    args.push_back(REPORT);
    return args;
}

std::vector<HistoryEvent> history() {
    return parse_history(sim::file_content(std::string(APPDATA) + "\\ZintraBoost\\history.jsonl").value_or(""));
}

// A PC on which this program switched transparency off before, so that every changing action
// has something to change: the file's mouse tweak to switch on, transparency to switch back.
class CommandLineRules : public CommandLine {
protected:
    void SetUp() override {
        CommandLine::SetUp();
        sim::set_environment("APPDATA", std::string(APPDATA));
        sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
        ASSERT_EQ(run({"--apply", SETTINGS}), 0);
        sim::add_file(SETTINGS, settings_text("\"mouse_accel_off\""));
        sim::reset_console();
    }
};

}  // namespace

// Every run that changes settings checks the rights itself: without them it ends with 740 and the
// elevation text, changes nothing and writes nothing in the history; its report says why. Elevated,
// the same run changes settings and leaves its own line in the history.
TEST_F(CommandLineRules, EveryChangingActionNeedsAdministratorRights) {
    for (const ChangingRun& c : changing_runs()) {
        SCOPED_TRACE(joined(c.args));
        SetUp();
        sim::set_admin(false);
        const PcPicture before = take_picture();
        const size_t events = history().size();
        EXPECT_EQ(run(with_report(c.args)), 740);
        EXPECT_TRUE(printed(NOT_ELEVATED));
        for (const std::string& line : differences(before, take_picture()))
            ADD_FAILURE() << "changed without the rights: " << line;
        EXPECT_EQ(history().size(), events);
        const nlohmann::json refused = report();
        EXPECT_EQ(refused["exit_code"], 740);
        EXPECT_EQ(refused["action"], c.action);
        EXPECT_EQ(refused["error"], NOT_ELEVATED);
        EXPECT_TRUE(refused["changes"].empty());

        sim::set_admin(true);
        sim::reset_console();
        EXPECT_NE(run(c.args), 740);
        EXPECT_FALSE(printed(NOT_ELEVATED));
        const std::vector<HistoryEvent> after = history();
        ASSERT_GT(after.size(), events);
        EXPECT_EQ(after.back().action, std::string("Command line --") + c.action);
        EXPECT_EQ(after.back().source, "command line");
    }
}

// What only reads or writes a file of its own is no change of Windows: it runs without the rights
// (Windows' manifest asks for them at every start anyway) and leaves no line in the history.
TEST_F(CommandLineRules, ReadingAndSavingNeedNoRightsAndLeaveNoHistory) {
    sim::set_admin(false);
    const size_t events = history().size();
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--check", SETTINGS}, 10},
        {{"--check", SETTINGS, "--report", REPORT}, 10},
        {{"--save", SAVED}, 0},
        {{"--help"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        sim::reset_console();
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_FALSE(printed(NOT_ELEVATED));
        EXPECT_EQ(history().size(), events);
    }
    EXPECT_TRUE(sim::file_content(SAVED));
}

// The forbidden combinations, in both orders: each is refused with its one line before anything
// is read or written (no report either), ends with 2 and says that nothing was changed.
TEST_F(CommandLineRules, EveryForbiddenCombinationIsRefusedBeforeAnythingIsRead) {
    const std::vector<std::vector<std::string>> actions = {
        {"--apply", SETTINGS}, {"--apply-recommended"}, {"--check", SETTINGS},
        {"--revert-all"},      {"--save", SAVED},       {"--help"},
    };
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    std::vector<Case> cases;
    for (size_t a = 0; a < actions.size(); a++)
        for (size_t b = 0; b < actions.size(); b++) {
            std::vector<std::string> args = actions[a];
            args.insert(args.end(), actions[b].begin(), actions[b].end());
            cases.push_back({args, "Give one action at a time: "});
        }
    // An action with what goes with it, then the option it may not have: tried both ways round,
    // since the options go in any order.
    const std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, const char*>> pairs = {
        {{"--check", SETTINGS}, {"--restore-point"}, "--restore-point goes with an action that changes settings."},
        {{"--save", SAVED}, {"--restore-point"}, "--restore-point goes with an action that changes settings."},
        {{"--save", SAVED}, {"--wait", "5"}, "--wait goes with an action that changes or checks settings."},
        {{"--help"}, {"--restore-point"}, "--help takes no other option."},
        {{"--help"}, {"--wait", "5"}, "--help takes no other option."},
        {{"--revert-all", "--restore-point"}, {"--restore-point"}, "--restore-point is given twice."},
        {{"--revert-all", "--report", REPORT}, {"--report", "C:\\Deploy\\other.json"}, "--report is given twice."},
        {{"--revert-all", "--wait", "5"}, {"--wait", "5"}, "--wait is given twice."},
    };
    for (const auto& [first, second, line] : pairs) {
        std::vector<std::string> args = first;
        args.insert(args.end(), second.begin(), second.end());
        cases.push_back({args, line});
        args = second;
        args.insert(args.end(), first.begin(), first.end());
        cases.push_back({args, line});
    }
    const PcPicture before = take_picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        sim::reset_console();
        delete_file(REPORT);
        delete_file(SAVED);
        const bool has_report = std::find(c.args.begin(), c.args.end(), "--report") != c.args.end();
        EXPECT_EQ(run(has_report ? c.args : with_report(c.args)), 2);
        const std::vector<std::string> lines = sim::console_lines();
        ASSERT_EQ(lines.size(), 1u) << "one line, and no help text";
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].substr(lines[0].size() - 20), "Nothing was changed.") << lines[0];
        EXPECT_FALSE(sim::file_content(REPORT)) << "refused before the report's name was read";
        EXPECT_FALSE(sim::file_content(SAVED));
    }
    EXPECT_TRUE(differences(before, take_picture()).empty());
}

// Beside an open window (or another run) --help is always answered, in any order with the
// updater's flag; every other action ends with 1618, changes nothing and says so in its report.
TEST_F(CommandLineRules, HelpIsAnsweredBesideAnOpenWindowAndEveryOtherActionGives1618) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 std::vector<std::string>{"--after-update", "--help"},
                                                 std::vector<std::string>{"--help", "--after-update"}}) {
        SCOPED_TRACE(joined(args));
        sim::reset_console();
        EXPECT_EQ(run(args, true), 0);
        EXPECT_FALSE(printed(ALREADY_RUNNING));
        EXPECT_TRUE(printed("  ZintraBoost --revert-all            put back every setting Zintra Boost changed\n"));
        EXPECT_TRUE(printed("%APPDATA%\\ZintraBoost\\backup.json"));
    }
    std::vector<std::vector<std::string>> others = {{"--check", SETTINGS}, {"--save", SAVED}};
    for (const ChangingRun& c : changing_runs())
        others.push_back(c.args);
    const PcPicture before = take_picture();
    for (const std::vector<std::string>& args : others) {
        SCOPED_TRACE(joined(args));
        sim::reset_console();
        EXPECT_EQ(run(with_report(args), true), 1618);
        EXPECT_TRUE(printed(ALREADY_RUNNING));
        EXPECT_EQ(report()["exit_code"], 1618);
        EXPECT_EQ(report()["error"], ALREADY_RUNNING);
    }
    EXPECT_TRUE(differences(before, take_picture()).empty());
    EXPECT_FALSE(sim::file_content(SAVED));
}

// A check with a report reads every tweak, not only the file's: each tweak's state in the report
// is the one the PC has, as a run that reads everything (--save) reports it.
TEST_F(CommandLineRules, ACheckWithAReportWritesEveryTweaksTrueState) {
    sim::set_gpu_scheduling(GpuScheduling{true, false});  // HAGS can run, after a restart
    sim::add_file(SETTINGS, settings_text("\"hags\", \"mouse_accel_off\", \"power_plan\""));
    ASSERT_EQ(run({"--apply", SETTINGS}), 3010);
    sim::add_file(SETTINGS, settings_text("\"game_mode\"", ", \"leave_alone\": [\"mouse_accel_off\", \"hags\", "
                                                           "\"power_plan\", \"transparency_off\"]"));

    ASSERT_EQ(run({"--check", SETTINGS, "--report", REPORT}), 0);
    const nlohmann::json checked = report();
    ASSERT_EQ(run({"--save", SAVED, "--report", "C:\\Deploy\\saved-report.json"}), 0);
    const nlohmann::json full = report("C:\\Deploy\\saved-report.json");

    ASSERT_EQ(checked["tweaks"].size(), catalog().size());
    EXPECT_EQ(checked["tweaks"], full["tweaks"]);
    const struct {
        const char* id;
        const char* state;
        bool ours;
    } expected[] = {
        {"hags", "on after a restart", true},
        {"mouse_accel_off", "on", true},
        {"power_plan", "on", true},
        {"transparency_off", "off", false},  // switched back by that file, which does not name it
        {"game_mode", "on", false},        // Windows' default
        {"animations_off", "off", false},
    };
    for (const auto& e : expected) {
        bool found = false;
        for (const nlohmann::json& tweak : checked["tweaks"]) {
            if (tweak["id"] != e.id)
                continue;
            found = true;
            EXPECT_EQ(tweak["state"], e.state) << e.id;
            EXPECT_EQ(tweak["changed_by_zintra_boost"], e.ours) << e.id;
        }
        EXPECT_TRUE(found) << e.id;
    }
}

// Each outcome of a run, through the whole command line, with the exit code deployment tools read
// and the line that tells it.
TEST_F(CommandLineRules, EachOutcomeEndsWithItsExitCode) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        const char* line;
        int failing_change = 0;  // the change Windows refuses, counted from 1
        bool as_system = false;
    };
    const Case cases[] = {
        {"done", {"--apply", SETTINGS}, 0, "2 changed, 0 failed, 0 left as they were."},
        {"put back", {"--revert-all"}, 0, "Transparency effects off: back to your original setting"},
        {"matches", {"--check", "C:\\Deploy\\on.json"}, 0, "This PC matches C:\\Deploy\\on.json."},
        {"differs", {"--check", SETTINGS}, 10, "2 difference(s) from C:\\Deploy\\settings.json."},
        {"saved", {"--save", SAVED}, 0, " tweaks that are on to C:\\Deploy\\saved.json."},
        {"restart", {"--apply", "C:\\Deploy\\hags.json"}, 3010, "Restart the PC to finish."},
        {"a change failed", {"--apply", SETTINGS}, 1, "1 changed, 1 failed, 0 left as they were.", 1},
        {"a change put back failed", {"--revert-all"}, 1, "0 changed, 1 failed, 0 left as they were.", 1},
        {"restore point failed", {"--restore-point", "--apply", SETTINGS}, 1,
         "The restore point failed, so nothing was changed."},
        {"save not written", {"--save", "C:\\Deploy\\locked.json"}, 1, "Could not write C:\\Deploy\\locked.json: "},
        {"bad argument", {"--apply"}, 2, "--apply needs a file name after it. Nothing was changed."},
        {"bad file", {"--apply", "C:\\Deploy\\bad.json"}, 2, "unknown tweak id \"turbo\""},
        {"missing file", {"--check", "C:\\Deploy\\none.json"}, 2, "Nothing was changed."},
        // What a check does not count: a cleaning, a startup name the PC lacks, the game's tweaks
        // where the game is not, and the user's tweaks for the system account.
        {"no difference", {"--check", "C:\\Deploy\\not-counted.json"}, 0,
         "This PC matches C:\\Deploy\\not-counted.json."},
        {"the user's tweaks as the system account", {"--check", "C:\\Deploy\\per-user.json"}, 0,
         "This PC matches C:\\Deploy\\per-user.json.", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sim::set_gpu_scheduling(GpuScheduling{true, false});
        sim::add_file("C:\\Deploy\\on.json", settings_text("\"transparency_off\""));
        sim::add_file("C:\\Deploy\\hags.json", settings_text("\"hags\""));
        sim::add_file("C:\\Deploy\\bad.json", settings_text("\"turbo\""));
        sim::add_file("C:\\Deploy\\not-counted.json",
                      settings_text("\"finals_gpu\", \"defender_exclusion\"", ", \"leave_alone\": [\"transparency_off\"], "
                                    "\"startup_off\": [\"Spotify\"], \"clean\": [\"user_temp\", \"thumbs\"]"));
        sim::add_file("C:\\Deploy\\per-user.json", settings_text("\"mouse_accel_off\", \"transparency_off\""));
        if (c.as_system)
            sim::set_process_user_sid(std::string("S-1-5-18"));
        sim::add_file("C:\\Deploy\\locked.json", "{}");
        sim::lock_file("C:\\Deploy\\locked.json");
        if (c.failing_change)
            sim::fail_change_number(c.failing_change);
        if (std::string(c.what) == "restore point failed")
            sim::set_powershell_config(PowershellConfig{std::nullopt, 1u, "", "", std::nullopt, {}});
        const PcPicture before = take_picture();
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_TRUE(printed(c.line)) << c.line << "\n" << testing::PrintToString(sim::console_lines());
        if (c.code == 2 || c.code == 10 || std::string(c.what) == "restore point failed") {
            EXPECT_TRUE(differences(before, take_picture()).empty());
        }
    }
}

// Every report carries the same members in the same order; `file` is the FILE of the actions that
// take one and null for the others.
TEST_F(CommandLineRules, EachReportNamesItsActionAndOnlyItsOwnFile) {
    sim::set_local_time(LocalTime{2026, 12, 18, 9, 30, 5});
    sim::set_process_user_sid(std::string("S-1-5-21-1-2-3-1001"));
    const struct {
        std::vector<std::string> args;
        const char* action;
        const char* file;  // nullptr: null
    } cases[] = {
        {{"--apply", SETTINGS}, "apply", SETTINGS},
        {{"--check", SETTINGS}, "check", SETTINGS},
        {{"--save", SAVED}, "save", SAVED},
        {{"--apply-recommended"}, "apply-recommended", nullptr},
        {{"--revert-all"}, "revert-all", nullptr},
        {{"--restore-point"}, "restore-point", nullptr},
    };
    const std::vector<std::string> members = {"format",  "version", "program_version", "pc",      "account",
                                              "started", "action",  "file",            "exit_code", "summary",
                                              "error",   "tweaks",  "changes",         "skipped", "differences"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const int code = run(with_report(c.args));
        const nlohmann::ordered_json reported =
            nlohmann::ordered_json::parse(sim::file_content(REPORT).value_or("{}"));
        std::vector<std::string> keys;
        for (const auto& member : reported.items())
            keys.push_back(member.key());
        EXPECT_EQ(keys, members);
        EXPECT_EQ(reported["format"], "ZintraBoost report");
        EXPECT_EQ(reported["version"], 1);
        EXPECT_EQ(reported["pc"], "LAN-PC-07");
        EXPECT_EQ(reported["account"], "S-1-5-21-1-2-3-1001");
        EXPECT_EQ(reported["started"], "2026-12-18 09:30:05");
        EXPECT_EQ(reported["action"], c.action);
        EXPECT_EQ(reported["exit_code"], code);
        if (c.file) {
            EXPECT_EQ(reported["file"], c.file);
        } else {
            EXPECT_TRUE(reported["file"].is_null()) << reported["file"];
        }
        EXPECT_TRUE(reported["error"].is_null()) << reported["error"];
        EXPECT_EQ(reported["tweaks"].size(), catalog().size());
    }
}

// As the system account the user's own startup items and cleaning are the signed-in user's, so
// they are left with the per-user reason and counted as left; the PC's own startup items are
// switched off as in any run.
TEST_F(CommandLineRules, TheSystemAccountLeavesTheUsersStartupItemsAndCleaning) {
    const char* const machine_run = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    sim::set_raw_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Discord", REG_TYPE_SZ,
                       sim::utf16_bytes("C:\\Discord\\Update.exe", true));
    sim::set_raw_value(RegRoot::HKLM, machine_run, "Steam", REG_TYPE_SZ, sim::utf16_bytes("C:\\Steam\\steam.exe", true));
    sim::add_file(SETTINGS, settings_text("", ", \"leave_alone\": [\"transparency_off\"], \"startup_off\": [\"Discord\", "
                                              "\"Steam\"], \"clean\": [\"user_temp\"]"));
    sim::set_process_user_sid(std::string("S-1-5-18"));
    EXPECT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 0);
    const nlohmann::json applied = report();
    const nlohmann::json* discord = skip_of(applied, "Discord");
    ASSERT_TRUE(discord);
    EXPECT_EQ((*discord)["reason"], "per-user: run as the signed-in user");
    EXPECT_FALSE(change_of(applied, "Discord"));
    EXPECT_FALSE(sim::raw_value(RegRoot::HKCU,
                                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run", "Discord"));
    const nlohmann::json* clean = skip_of(applied, "clean");
    ASSERT_TRUE(clean);
    EXPECT_EQ((*clean)["reason"], "per-user: run as the signed-in user");
    const nlohmann::json* steam = change_of(applied, "Steam");
    ASSERT_TRUE(steam);
    EXPECT_EQ((*steam)["outcome"], "done");
    EXPECT_EQ(applied["summary"], "1 changed, 0 failed, 2 left as they were.");
    EXPECT_TRUE(printed("Discord (Current user): per-user: run as the signed-in user"));
    EXPECT_TRUE(printed("Clean up: per-user: run as the signed-in user"));
}

// With --restore-point the restore point comes before any change to Windows, whichever action it
// goes with; the action's changes all follow it.
TEST_F(CommandLineRules, TheRestorePointComesBeforeEveryChange) {
    for (const ChangingRun& c : changing_runs()) {
        if (std::find(c.args.begin(), c.args.end(), "--restore-point") == c.args.end() || c.args.size() == 1)
            continue;  // the runs of an action with a restore point
        SCOPED_TRACE(joined(c.args));
        SetUp();
        std::vector<std::string> changes;  // of Windows itself: the program's own files left out
        sim::set_change_observer([&](const std::string& what) {
            for (const char* own : {"create or truncate ", "write ", "rename ", "create folder ", "delete "})
                if (what.rfind(own, 0) == 0)
                    return;
            changes.push_back(what);
        });
        const int code = run(c.args);
        sim::set_change_observer({});
        EXPECT_TRUE(code == 0 || code == 3010) << code;
        ASSERT_GE(changes.size(), 2u) << "the restore point and at least one change";
        EXPECT_EQ(changes.front(), "powershell Enable-ComputerRestore");
        EXPECT_EQ(std::count(changes.begin(), changes.end(), "powershell Enable-ComputerRestore"), 1);
    }
}

// The report goes where the deployment tool collects it, into a folder made when missing, also
// when the run stops before anything changed; it then says why, with the run's exit code.
TEST_F(CommandLineRules, ARunThatStopsEarlyStillWritesItsReportIntoANewFolder) {
    const char* const logs = "C:\\Windows\\Logs\\ZintraBoost\\pc-07.json";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> arrange;
        bool another_instance;
        int code;
        const char* error;  // how the report's error begins
    };
    const Case cases[] = {
        {"done", {"--apply", SETTINGS}, [] {}, false, 0, nullptr},
        {"not elevated", {"--revert-all"}, [] { sim::set_admin(false); }, false, 740, NOT_ELEVATED},
        {"already running", {"--apply-recommended"}, [] {}, true, 1618, ALREADY_RUNNING},
        {"a refused file", {"--check", SETTINGS}, [] { sim::add_file(SETTINGS, "{\"format\": 1}"); }, false, 2,
         "`format` "},
        {"the restore point failed", {"--restore-point", "--revert-all"},
         [] { sim::set_powershell_config(PowershellConfig{std::nullopt, 1u, "", "", std::nullopt, {}}); }, false, 1,
         "The restore point failed, so nothing was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.arrange();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--report", logs});
        EXPECT_EQ(run(args, c.another_instance), c.code);
        const std::optional<std::string> text = sim::file_content(logs);
        ASSERT_TRUE(text) << "no report in the new folder";
        const nlohmann::json reported = nlohmann::json::parse(*text);
        EXPECT_EQ(reported["exit_code"], c.code);
        if (!c.error) {
            EXPECT_TRUE(reported["error"].is_null());
            continue;
        }
        ASSERT_TRUE(reported["error"].is_string()) << reported["error"];
        EXPECT_EQ(reported["error"].get<std::string>().rfind(c.error, 0), 0u) << reported["error"];
        EXPECT_TRUE(reported["changes"].empty() || c.code == 1) << reported["changes"];
        if (c.code != 1) {
            EXPECT_TRUE(reported["tweaks"].empty()) << "stopped before the tweaks were read";
        }
    }
}

// The run's own line in the history, after the lines of its changes: the action, the file, the
// total, and whether it failed and why.
TEST_F(CommandLineRules, TheRunsHistoryLineSaysItsTotalAndWhetherItFailed) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> arrange;
        bool ok;
        const char* change;
        const char* error;
    };
    const Case cases[] = {
        {"done", {"--apply", SETTINGS}, [] {}, true, "2 changed, 0 failed, 0 left as they were.", ""},
        {"a restart", {"--apply", "C:\\Deploy\\hags.json"},
         [] {
             sim::set_gpu_scheduling(GpuScheduling{true, false});
             sim::add_file("C:\\Deploy\\hags.json", settings_text("\"hags\", \"transparency_off\""));
         },
         true, "1 changed, 0 failed, 1 left as they were. Restart the PC to finish.", ""},
        {"a change failed", {"--revert-all"}, [] { sim::fail_change_number(1); }, false,
         "0 changed, 1 failed, 0 left as they were.", "exit code 1"},
        {"the restore point failed", {"--restore-point", "--apply-recommended"},
         [] { sim::set_powershell_config(PowershellConfig{std::nullopt, 1u, "", "", std::nullopt, {}}); }, false, "",
         "The restore point failed, so nothing was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.arrange();
        run(c.args);
        const std::vector<HistoryEvent> events = history();
        ASSERT_FALSE(events.empty());
        const HistoryEvent& line = events.back();
        EXPECT_EQ(line.source, "command line");
        EXPECT_EQ(line.action.rfind("Command line --", 0), 0u) << line.action;
        EXPECT_EQ(line.title, c.args[0] == "--apply" ? c.args[1] : "");
        EXPECT_EQ(line.change, c.change);
        EXPECT_EQ(line.ok, c.ok);
        EXPECT_EQ(line.error, c.error);
    }
}
