// The command line on the simulated PC: the same engine, queue and backup as the window, with exit
// codes and a report that deployment tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "app_info.h"
#include "cli/cli_run.h"
#include "crash/pc_picture.h"
#include "entry/instance_locks.h"
#include "history/history.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process_info.h"
#include "profile/profile.h"
#include "reg/registry.h"
#include "tweaks/catalog.h"
#include "tweaks/settings_words.h"
#include "sim/sim_pc.h"

#include "unit/cli/command_line_fixture.h"

using namespace cli_test;

namespace {

const char* const GAME_BAR = "Software\\Microsoft\\GameBar";

// The texts a deployment log shows, as the command line states them.
const char* const ALREADY_RUNNING =
    "Zintra Boost is already running. Close its window, or wait until its command-line run ends, then try again. "
    "Nothing was changed.";
// Compared whole with a skip's "reason" in the report, so a change of wording in the program needs
// the same change here.
const char* const PER_USER = "per-user: run as the signed-in user";

}  // namespace

TEST(CommandLineArguments, EachFormIsReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
        // In refused rows this field and those below it are fillers: the loop moves on to the next
        // case before it compares them.
        CliAction action;
        std::string file;
        // An empty optional means no --report was given, which the comparison keeps apart from a
        // report with a path.
        std::optional<std::string> report;
        bool restore_point;
    };
    const std::optional<std::string> none;
    const Case cases[] = {
        {{"--apply", "a.json"}, nullptr, CliAction::Apply, "a.json", none, false},
        {{"--apply-recommended", "--report", "r.json"}, nullptr, CliAction::ApplyRecommended, "", "r.json", false},
        {{"--restore-point", "--revert-all"}, nullptr, CliAction::RevertAll, "", none, true},
        {{"--restore-point"}, nullptr, CliAction::RestorePoint, "", none, true},
        {{"--report", "r.json", "--check", "C:\\x y\\s.json"}, nullptr, CliAction::Check, "C:\\x y\\s.json", "r.json", false},
        {{"--save", "out.json", "--after-update"}, nullptr, CliAction::Save, "out.json", none, false},
        {{"--help"}, nullptr, CliAction::Help, "", none, false},
        {{"--apply"}, "--apply needs a file name after it.", CliAction::Help, "", none, false},
        {{"--apply", "--report", "r.json"}, "--apply needs a file name after it.", CliAction::Help, "", none, false},
        {{"--check", "a.json", "--revert-all"}, "Give one action at a time", CliAction::Help, "", none, false},
        {{"--report", "r.json"}, "No action given.", CliAction::Help, "", none, false},
        {{"--report", "a", "--report", "b", "--revert-all"}, "--report is given twice.", CliAction::Help, "", none, false},
        {{"/quiet"}, "Unknown argument \"/quiet\".", CliAction::Help, "", none, false},
        {{"--check", "a.json", "--restore-point"}, "--restore-point goes with an action that changes settings.",
         CliAction::Help, "", none, false},
        {{"--help", "--report", "r.json"}, "--help takes no other option.", CliAction::Help, "", none, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // With the program's name at index 0, args[1] is the first real argument and serves as the
        // case's label, so each row needs at least one argument.
        args.insert(args.begin(), "ZintraBoost.exe");
        const std::string what = args[1];
        const Result<CliRequest> parsed = parse_arguments(args);
        if (c.error) {
            // Fatal, because error() is read on the next line and only a refused parse has one to
            // give.
            ASSERT_FALSE(parsed.ok()) << what;
            // A part of the message is enough, so a row can hold just its telling words, such as
            // "Give one action at a time".
            EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << what << ": " << parsed.error();
        EXPECT_EQ(parsed.value().action, c.action) << what;
        EXPECT_EQ(parsed.value().file, c.file) << what;
        EXPECT_EQ(parsed.value().report, c.report) << what;
        EXPECT_EQ(parsed.value().restore_point, c.restore_point) << what;
    }
    // The program's name alone does not ask for the command line, and neither does --after-update
    // beside it; one real option such as --help does, even after --after-update.
    EXPECT_FALSE(wants_command_line({"ZintraBoost.exe"}));
    EXPECT_FALSE(wants_command_line({"ZintraBoost.exe", "--after-update"}));
    EXPECT_TRUE(wants_command_line({"ZintraBoost.exe", "--after-update", "--help"}));
}

// --wait takes a whole number of seconds within an hour, and only with an action that takes the
// change lock to change or check settings.
TEST(CommandLineArguments, WaitTakesWholeSecondsWithinAnHour) {
    const char* const BAD = "--wait needs a whole number of seconds from 0 to 3600 after it.";
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
        long seconds;
    };
    const Case cases[] = {
        {{"--apply", "a.json", "--wait", "120"}, nullptr, 120},
        {{"--wait", "3600", "--check", "a.json"}, nullptr, 3600},
        {{"--revert-all", "--wait", "0"}, nullptr, 0},
        {{"--restore-point", "--wait", "007"}, nullptr, 7},
        {{"--restore-point", "--wait", "03600"}, nullptr, 3600},
        {{"--apply-recommended"}, nullptr, 0},
        {{"--apply-recommended", "--wait"}, BAD, 0},
        {{"--apply-recommended", "--wait", ""}, BAD, 0},
        {{"--apply-recommended", "--wait", "3601"}, BAD, 0},
        {{"--apply-recommended", "--wait", "99999999999999999999"}, BAD, 0},
        {{"--apply-recommended", "--wait", "-5"}, BAD, 0},
        {{"--apply-recommended", "--wait", "+5"}, BAD, 0},
        {{"--apply-recommended", "--wait", "1.5"}, BAD, 0},
        {{"--apply-recommended", "--wait", " 5"}, BAD, 0},
        {{"--apply-recommended", "--wait", "5s"}, BAD, 0},
        {{"--apply-recommended", "--wait", "--report", "r.json"}, BAD, 0},
        {{"--apply-recommended", "--wait", "5", "--wait", "6"}, "--wait is given twice.", 0},
        {{"--save", "out.json", "--wait", "5"}, "--wait goes with an action that changes or checks settings.", 0},
        {{"--help", "--wait", "5"}, "--help takes no other option.", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "ZintraBoost.exe");
        const std::string what = c.args.back();
        const Result<CliRequest> parsed = parse_arguments(args);
        if (c.error) {
            ASSERT_FALSE(parsed.ok()) << what;
            EXPECT_EQ(parsed.error(), c.error) << what;
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << what << ": " << parsed.error();
        EXPECT_EQ(parsed.value().wait, std::chrono::seconds(c.seconds)) << what;
    }
    // A bad value is a usage error of the run, as any other bad argument.
    sim::reset();
    EXPECT_EQ(command_line_main({"ZintraBoost.exe", "--revert-all", "--wait", "ten"},
                                [](std::chrono::seconds) { return false; }),
              2);
    EXPECT_TRUE(printed(std::string(BAD) + " Nothing was changed."));
    sim::reset();
}

// With --wait, a run that finds another run or the window open waits on the two instance mutexes
// (one deadline for both) and goes on once they are free; still held at the deadline, it ends with
// 1618 and changes nothing.
TEST_F(CommandLine, WaitGoesOnWhenTheLockIsFreedInTimeAndOtherwiseGives1618) {
    using std::chrono::milliseconds;
    using std::nullopt;
    struct Case {
        const char* what;
        std::optional<milliseconds> session_freed;  // the logon's mutex: held by a window in this logon
        std::optional<milliseconds> machine_freed;  // the PC's change lock
        bool session_held;
        const char* wait;  // nullptr: no --wait
        int code;
        double waited;  // seconds on the simulated clock
    };
    const Case cases[] = {
        {"another run ends in time", nullopt, milliseconds(3000), false, "10", 0, 3.0},
        {"another run outlasts the wait", nullopt, milliseconds(30000), false, "10", 1618, 10.0},
        {"a window stays open", nullopt, nullopt, true, "10", 1618, 10.0},
        {"a window closes in time", milliseconds(2000), milliseconds(2000), true, "10", 0, 2.0},
        {"both freed, but the two waits outlast one deadline", milliseconds(4000), milliseconds(8000), true, "6",
         1618, 6.0},
        {"no --wait tries once", nullopt, milliseconds(1), false, nullptr, 1618, 0.0},
    };
    for (const Case& c : cases) {
        sim::reset_console();
        sim::reset_instance_mutexes();
        ASSERT_TRUE(write_value(RegRoot::HKCU, GAME_BAR, "AutoGameModeEnabled", RegValue::Dword(0)).ok());
        sim::add_file(SETTINGS, settings_text("\"game_mode\""));
        delete_file(REPORT);
        if (c.session_held)
            sim::hold_instance_mutex(INSTANCE_MUTEX_NAME, c.session_freed);
        sim::hold_instance_mutex(MACHINE_MUTEX_NAME, c.machine_freed);
        std::vector<std::string> args = {"C:\\Zintra\\ZintraBoost.exe", "--apply", SETTINGS, "--report", REPORT};
        if (c.wait)
            args.insert(args.end(), {"--wait", c.wait});
        const PcPicture before = take_picture();
        InstanceLocks locks;
        double waited = -1;
        const int code = command_line_main(args, [&locks, &waited](std::chrono::seconds wait) {
            const double started = monotonic_seconds();
            locks = wait_for_instance_locks(wait);
            waited = monotonic_seconds() - started;
            return !locks.first();
        });
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_DOUBLE_EQ(waited, c.waited) << c.what;
        EXPECT_EQ(report()["exit_code"], c.code) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(read_value(RegRoot::HKCU, GAME_BAR, "AutoGameModeEnabled"), RegValue::Dword(1)) << c.what;
            EXPECT_TRUE(sim::instance_mutex_held(MACHINE_MUTEX_NAME)) << c.what << ": the run holds the lock";
        } else {
            EXPECT_TRUE(differences(before, take_picture()).empty()) << c.what;
            EXPECT_TRUE(printed(ALREADY_RUNNING)) << c.what;
        }
    }
}

// --apply changes exactly the file's tweaks and reports them; --revert-all afterwards gives back
// the PC as it was before, as "Revert everything" does after clicks.
TEST_F(CommandLine, ApplyChangesTheFilesTweaksAndRevertAllGivesThePcBack) {
    // Taken after SetUp, so the seeded transparency and mouse values count as the PC's own state,
    // which --revert-all must bring back.
    const PcPicture before = take_picture();
    sim::add_file(SETTINGS, settings_text("\"mouse_accel_off\", \"transparency_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 0);

    // Each difference must belong to one of the two tweaks. The key is matched in lower case here,
    // although PERSONALIZE spells it with capitals.
    for (const std::string& line : differences(before, take_picture()))
        EXPECT_TRUE(line.find("mouse") != std::string::npos ||
                    line.find("themes\\personalize") != std::string::npos)
            << "changed beside the file's tweaks: " << line;
    // The tweak's sense is the reverse of the value's: transparency_off being on means
    // EnableTransparency goes from 1 to 0.
    EXPECT_EQ(read_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency"), RegValue::Dword(0));

    const nlohmann::json applied = report();
    EXPECT_EQ(applied["format"], "ZintraBoost report");
    EXPECT_EQ(applied["action"], "apply");
    EXPECT_EQ(applied["pc"], "LAN-PC-07");
    EXPECT_EQ(applied["exit_code"], 0);
    ASSERT_EQ(applied["changes"].size(), 2u);
    const nlohmann::json* transparency = change_of(applied, "transparency_off");
    ASSERT_TRUE(transparency);
    EXPECT_EQ((*transparency)["outcome"], "done");
    EXPECT_EQ((*transparency)["change"], "on");
    EXPECT_EQ((*transparency)["text"], "Transparency effects off: on");
    // The report lists the state of tweaks the file never named as well, so a tweak added to that
    // list changes this count.
    ASSERT_EQ(applied["tweaks"].size(), 22u);
    for (const nlohmann::json& tweak : applied["tweaks"]) {
        if (tweak["id"] != "transparency_off" && tweak["id"] != "power_plan")
            continue;
        // One comparison covers both samples: transparency_off must read true, as this run changed
        // it, and power_plan must read false, as the file does not name it.
        EXPECT_EQ(tweak["changed_by_zintra_boost"], tweak["id"] == "transparency_off");
        EXPECT_EQ(tweak["scope"], tweak["id"] == "transparency_off" ? "this user" : "the whole PC");
        if (tweak["id"] == "transparency_off") {
            EXPECT_EQ(tweak["state"], "on");
        }
    }
    EXPECT_TRUE(printed("Transparency effects off: on"));
    EXPECT_TRUE(printed("2 changed, 0 failed"));

    // This run gets no settings file: what to put back comes from what the first run left on the
    // simulated PC, so there must be no sim::reset() between the two.
    ASSERT_EQ(run({"--revert-all"}), 0);
    for (const std::string& line : differences(before, take_picture()))
        ADD_FAILURE() << "not put back: " << line;
}

// A report named *.txt is the whole PC as plain text, led by the run's own line; a run refused
// before it read the PC writes its line alone.
TEST_F(CommandLine, AReportNamedTxtIsTheWholePcAsPlainText) {
    const char* const text_report = "C:\\Deploy\\pc.TXT";
    sim::set_local_time(LocalTime{2026, 12, 18, 9, 30, 5});
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS, "--report", text_report}), 0);
    const std::optional<std::string> text = sim::file_content(text_report);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("Command line --apply: 1 changed, 0 failed", 0), 0u) << *text;
    for (const char* part : {"\nPC\n  Windows: ", "\nTHE FINALS ready?\n",
                             "  Transparency effects off: on, changed by Zintra Boost (its old value is backed up)\n",
                             "2026-12-18 09:30:05 (command line) Settings file: Transparency effects off, switched on, EnableTransparency: 1 -> 0\n",
                             "2026-12-18 09:30:05 (command line) Command line --apply: C:\\Deploy\\settings.json"})
        EXPECT_NE(text->find(part), std::string::npos) << "no \"" << part << "\" in:\n" << *text;
    EXPECT_EQ(text->find('{'), std::string::npos) << "not plain text:\n" << *text;

    sim::add_file(SETTINGS, settings_text("\"turbo\""));
    EXPECT_EQ(run({"--apply", SETTINGS, "--report", text_report}), 2);
    const std::optional<std::string> refused = sim::file_content(text_report);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->find("Command line --apply: "), 0u) << *refused;
    EXPECT_NE(refused->find("turbo"), std::string::npos) << *refused;
    EXPECT_NE(refused->find("(exit code 2)\n"), std::string::npos) << *refused;
    EXPECT_EQ(refused->find("\nPC\n"), std::string::npos) << *refused;
}

// A tweak that needs a restart ends the run with the code deployment tools read as "success,
// restart required".
TEST_F(CommandLine, ARestartAfterTheChangesGives3010) {
    sim::set_gpu_scheduling(GpuScheduling{true, false});  // HAGS can run, after a restart
    sim::add_file(SETTINGS, settings_text("\"hags\""));
    EXPECT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 3010);
    // The report has to carry the same code as the process, since a tool may read either one.
    EXPECT_EQ(report()["exit_code"], 3010);
    EXPECT_TRUE(printed("Restart the PC to finish."));
}

// The report is the output a deployment tool collects: a run whose report cannot be written has
// failed, whatever it did; a run that failed or found differences keeps its own code.
TEST_F(CommandLine, AReportThatCannotBeWrittenFailsASuccessfulRun) {
    // The two numbers are the exit codes with a writable and with a locked report. Applying hags
    // gives 3010 or 1, as a success turns into a failure; a check that finds a difference gives 10
    // both times.
    const struct {
        const char* action;
        const char* tweaks_on;
        int written;
        int not_written;
    } cases[] = {
        {"--apply", "\"transparency_off\"", 0, 1},
        {"--apply", "\"hags\"", 3010, 1},  // a restart needed is a success too
        {"--check", "\"transparency_off\"", 10, 10},
        {"--check", "", 0, 1},
    };
    for (const auto& c : cases) {
        for (bool locked : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.action << " " << c.tweaks_on << (locked ? ", report locked" : ""));
            // Each round needs a fresh PC. Without the reset, transparency_off would still be on
            // from the first row, and the --check row would give 0 where 10 is expected.
            SetUp();
            sim::set_gpu_scheduling(GpuScheduling{true, false});  // HAGS can run, after a restart
            sim::add_file(SETTINGS, settings_text(c.tweaks_on));
            if (locked) {
                sim::add_file(REPORT, "{}");
                sim::lock_file(REPORT);  // a log viewer holds it open
            }
            EXPECT_EQ(run({c.action, SETTINGS, "--report", REPORT}), locked ? c.not_written : c.written);
            // Checked in both directions: the message must appear when the report is locked and
            // must be absent when it is not.
            EXPECT_EQ(printed(std::string("Could not write the report ") + REPORT + ": "), locked);
        }
    }
}

TEST_F(CommandLine, CheckNamesWhatWasPutBackFromOutside) {
    sim::add_file(SETTINGS, settings_text("\"game_mode\", \"transparency_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS}), 0);
    // Kept for the last line of the test, which compares the PC with this picture once both checks
    // have run.
    const PcPicture applied = take_picture();
    delete_file(REPORT);
    EXPECT_EQ(run({"--check", SETTINGS, "--report", REPORT}), 0);
    EXPECT_TRUE(report()["differences"].empty());

    // Written straight to the registry, past the program, so a later check must read the real
    // value and not rely on what the earlier --apply recorded.
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    sim::reset_console();
    EXPECT_EQ(run({"--check", SETTINGS, "--report", REPORT}), 10);
    const nlohmann::json checked = report();
    // Only one, because game_mode is still on as the file wants it.
    ASSERT_EQ(checked["differences"].size(), 1u);
    EXPECT_EQ(checked["differences"][0], "Transparency effects off (transparency_off) is off");
    EXPECT_TRUE(printed("Differs: Transparency effects off (transparency_off) is off"));
    EXPECT_TRUE(printed("1 difference(s) from C:\\Deploy\\settings.json."));
    // Undoes the test's own edit first, so a difference found on the next line could come only
    // from --check.
    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(0)).ok());
    EXPECT_TRUE(differences(applied, take_picture()).empty()) << "--check changes nothing";
}

// A check without a report, as a detection rule runs it on every PC, asks only about the file's
// tweaks: no powercfg or PowerShell unless the file names a tweak that needs them, and the same
// answers as a check that reads everything.
TEST_F(CommandLine, ACheckWithoutAReportAsksOnlyAboutTheFilesTweaks) {
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS}), 0);
    // Drops the calls made by --apply, so those listed below belong to the check alone.
    sim::clear_tool_calls();
    EXPECT_EQ(run({"--check", SETTINGS}), 0);
    for (const sim::ToolCall& call : sim::tool_calls())
        ADD_FAILURE() << "a check of a registry tweak ran " << call.program;

    ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
    sim::reset_console();
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_TRUE(printed("Differs: Transparency effects off (transparency_off) is off"));

    // A power setting is read from powercfg, in the plan that is active.
    sim::add_file(SETTINGS, settings_text("\"transparency_off\", \"core_parking_off\""));
    sim::clear_tool_calls();
    sim::reset_console();
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_FALSE(sim::tool_calls().empty());
    EXPECT_TRUE(printed("(core_parking_off) is off"));
    // Two, because transparency is still at the 1 written above and core_parking_off was never
    // applied.
    EXPECT_TRUE(printed("2 difference(s) from C:\\Deploy\\settings.json."));
}

// A tweak this program switched on that the file neither wants on nor leaves alone is switched
// back off: the PC then matches the file. One that is left alone stays as it is.
TEST_F(CommandLine, ApplyPutsBackWhatTheFileWantsOffAndKeepsWhatItLeavesAlone) {
    sim::add_file(SETTINGS, settings_text("\"game_mode\", \"transparency_off\", \"mouse_accel_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS}), 0);
    // This second file treats the three tweaks differently: game_mode stays wanted,
    // mouse_accel_off is left alone, and transparency_off is in neither list and so is wanted off.
    sim::add_file(SETTINGS, settings_text("\"game_mode\"", ", \"leave_alone\": [\"mouse_accel_off\"]"));
    EXPECT_EQ(run({"--check", SETTINGS}), 10) << "transparency_off is on but wanted off";
    ASSERT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 0);
    const nlohmann::json applied = report();
    const nlohmann::json* reverted = change_of(applied, "transparency_off");
    ASSERT_TRUE(reverted);
    EXPECT_EQ((*reverted)["change"], "off");
    EXPECT_EQ(read_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency"), RegValue::Dword(1));
    // The seed was "1", so "0" shows that the mouse tweak from the first run is still in force.
    EXPECT_EQ(read_value(RegRoot::HKCU, "Control Panel\\Mouse", "MouseSpeed"), RegValue::Str("0"));
    // The mouse tweak is on without being wanted, yet the check gives 0: a tweak that is left
    // alone does not count as a difference.
    EXPECT_EQ(run({"--check", SETTINGS}), 0);
}

// A bad file, a bad argument or another running Zintra Boost: exit code, a line saying so and
// nothing changed.
TEST_F(CommandLine, RefusedRunsChangeNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // the settings file's text, none: no file
        std::vector<std::string> args;
        bool another_instance;
        int code;
        const char* line;
    };
    const Case cases[] = {
        {"no such file", std::nullopt, {"--apply", SETTINGS, "--report", REPORT}, false, 2,
         "Cannot read the settings file C:\\Deploy\\settings.json. Nothing was changed."},
        {"not JSON", std::string("{\"format\": "), {"--apply", SETTINGS, "--report", REPORT}, false, 2,
         "Nothing was changed."},
        {"unknown tweak", settings_text("\"game_mode\", \"turbo\""), {"--apply", SETTINGS, "--report", REPORT}, false,
         2, "turbo"},
        {"bad argument", settings_text("\"game_mode\""), {"--apply", SETTINGS, "--quiet"}, false, 2,
         "Unknown argument \"--quiet\"."},
        {"window open", settings_text("\"game_mode\""), {"--apply", SETTINGS, "--report", REPORT}, true, 1618,
         ALREADY_RUNNING},
    };
    for (const Case& c : cases) {
        sim::reset_console();
        delete_file(REPORT);
        if (c.file)
            sim::add_file(SETTINGS, *c.file);
        else
            delete_file(SETTINGS);
        const PcPicture before = take_picture();
        EXPECT_EQ(run(c.args, c.another_instance), c.code) << c.what;
        EXPECT_TRUE(differences(before, take_picture()).empty()) << c.what;
        EXPECT_TRUE(printed(c.line)) << c.what;
        if (std::find(c.args.begin(), c.args.end(), "--report") != c.args.end()) {
            const nlohmann::json refused = report();
            EXPECT_EQ(refused["exit_code"], c.code) << c.what;
            EXPECT_TRUE(refused["changes"].empty()) << c.what;
            EXPECT_NE(refused["error"].get<std::string>().find(c.line), std::string::npos) << c.what;
        }
    }
}

// As the system account (how deployment tools often run), a per-user setting would land in the
// system account's own hive: those tweaks are left alone and marked, the whole PC's are applied.
TEST_F(CommandLine, TheSystemAccountChangesOnlyTheWholePcsSettings) {
    sim::set_process_user_sid(std::string(LOCAL_SYSTEM_SID));
    const PcPicture before = take_picture();
    sim::add_file(SETTINGS, settings_text("\"transparency_off\", \"power_plan\", \"hibernate_off\""));
    // Leaving out a per-user tweak is no failure: the run still ends with 0, and the report is
    // where the skip can be seen.
    EXPECT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 0);
    const nlohmann::json applied = report();
    const nlohmann::json* per_user = skip_of(applied, "transparency_off");
    ASSERT_TRUE(per_user);
    EXPECT_EQ((*per_user)["reason"], PER_USER);
    EXPECT_FALSE(change_of(applied, "transparency_off"));
    for (const char* id : {"power_plan", "hibernate_off"}) {
        const nlohmann::json* whole_pc = change_of(applied, id);
        ASSERT_TRUE(whole_pc) << id;
        EXPECT_EQ((*whole_pc)["outcome"], "done") << id;
    }
    for (const std::string& line : differences(before, take_picture()))
        EXPECT_EQ(line.find("HKCU"), std::string::npos) << "a per-user setting changed: " << line;
    EXPECT_TRUE(printed("Running as the system account"));
}

TEST_F(CommandLine, AFailedChangeGivesOneAndTheReportNamesIt) {
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    // Set right before the run and with a single tweak in the file, so the failure falls on that
    // tweak.
    sim::fail_change_number(1);
    EXPECT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 1);
    const nlohmann::json reported = report();
    const nlohmann::json* failed = change_of(reported, "transparency_off");
    ASSERT_TRUE(failed);
    EXPECT_EQ((*failed)["outcome"], "failed");
    EXPECT_NE((*failed)["text"].get<std::string>().find("Transparency effects off: "), std::string::npos);
    EXPECT_TRUE(printed("FAILED Transparency effects off: "));
    EXPECT_TRUE(printed("0 changed, 1 failed"));
}

// --save writes the tweaks that are on now; the file sets another PC the same way.
TEST_F(CommandLine, SaveWritesTheTweaksThatAreOnAndSetsAnotherPcTheSameWay) {
    sim::add_file(SETTINGS, settings_text("\"game_mode\", \"transparency_off\""));
    ASSERT_EQ(run({"--apply", SETTINGS}), 0);
    ASSERT_EQ(run({"--save", "C:\\Deploy\\saved.json"}), 0);
    const std::optional<std::string> saved = sim::file_content("C:\\Deploy\\saved.json");
    ASSERT_TRUE(saved);
    // Read back with the program's own profile reader, so the test also fails if --save writes a
    // file that --apply would refuse.
    const Result<Profile> profile = read_profile(*saved, profile_vocabulary());
    ASSERT_TRUE(profile.ok()) << profile.error();
    // Only membership is checked, as other tweaks may already be on and be saved as well.
    // mouse_accel_off must be missing, because the seeded values read as off.
    for (const char* id : {"game_mode", "transparency_off"})
        EXPECT_NE(std::find(profile.value().tweaks_on.begin(), profile.value().tweaks_on.end(), id),
                  profile.value().tweaks_on.end()) << id;
    EXPECT_EQ(std::find(profile.value().tweaks_on.begin(), profile.value().tweaks_on.end(), "mouse_accel_off"),
              profile.value().tweaks_on.end());

    // Another PC: the same seed, nothing applied yet.
    SetUp();
    // The reset in SetUp starts a new simulated PC, so the saved text, still held in this test's
    // variable, is put there again.
    sim::add_file("C:\\Deploy\\saved.json", *saved);
    // Shows that the fresh PC really differs, so the 0 after --apply is the work of the file.
    EXPECT_EQ(run({"--check", "C:\\Deploy\\saved.json"}), 10);
    ASSERT_EQ(run({"--apply", "C:\\Deploy\\saved.json"}), 0);
    EXPECT_EQ(run({"--check", "C:\\Deploy\\saved.json"}), 0);
}

// Changes need an elevated run; a check does not.
TEST_F(CommandLine, WithoutAdministratorRightsNothingChanges) {
    sim::set_admin(false);
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    const PcPicture before = take_picture();
    EXPECT_EQ(run({"--apply", SETTINGS}), 740);
    // A restore point by itself changes no setting, yet it needs an elevated run too.
    EXPECT_EQ(run({"--restore-point"}), 740);
    EXPECT_TRUE(printed("needs an elevated console"));
    EXPECT_TRUE(differences(before, take_picture()).empty());
    // 10 and not 740: the check got as far as comparing, and found transparency_off still off.
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
}

// The file's startup items are switched off in the same command; a name this PC lacks is noted,
// not failed; --check then finds the PC matching.
TEST_F(CommandLine, TheFilesStartupItemsAreSwitchedOff) {
    sim::set_raw_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Discord", REG_TYPE_SZ,
                       sim::utf16_bytes("C:\\Discord\\Update.exe", true));
    // No tweaks, only startup items. "discord" is in lower case to show that names match whatever
    // their case, and "Spotify" has no entry on this PC.
    sim::add_file(SETTINGS, settings_text("", ", \"startup_off\": [\"discord\", \"Spotify\"]"));
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    ASSERT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), 0);
    const nlohmann::json applied = report();
    // The report uses the PC's spelling, "Discord", and not the file's "discord".
    const nlohmann::json* discord = change_of(applied, "Discord");
    ASSERT_TRUE(discord);
    EXPECT_EQ((*discord)["change"], "startup off");
    EXPECT_EQ((*discord)["outcome"], "done");
    EXPECT_EQ((*discord)["text"], "Discord: no longer starts with Windows");
    const nlohmann::json* spotify = skip_of(applied, "Spotify");
    ASSERT_TRUE(spotify);
    EXPECT_EQ((*spotify)["reason"], "no startup item of this name on this PC");
    // The switch-off is recorded under the item's name in the StartupApproved key; only the first
    // byte of that value is compared.
    EXPECT_EQ(sim::raw_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run",
                             "Discord")->data[0], 0x03);
    // Gives 0 although Spotify is still absent, so an item this PC lacks does not count as a
    // difference.
    EXPECT_EQ(run({"--check", SETTINGS}), 0);
}

// Files and PCs: the game found or not, a tweak that needs a restart, one change failing, a tweak
// that the power plan's switch turns on. Each tweak the run covers is in exactly one of the
// report's lists, the total counts them, and the history has a line for each switch of its own.
TEST_F(CommandLine, EachCoveredTweakIsInOneListAndTheTotalAndHistorySayWhatHappened) {
    const char* const game_exe = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\THE FINALS\\Discovery.exe";
    const char* const history = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\history.jsonl";
    const char* const not_found = "THE FINALS was not found";
    struct Case {
        const char* what;
        bool game;                       // THE FINALS is installed
        const char* tweaks_on;           // the file's; nullptr: --apply-recommended
        bool transparency_fails;         // Windows refuses the transparency setting's write
        int code;
        const char* total;
        std::vector<std::pair<const char*, const char*>> changes;  // what, outcome
        std::vector<std::pair<const char*, const char*>> skipped;  // what, reason
        std::vector<std::pair<const char*, const char*>> states;   // id, state in the report
        std::vector<const char*> history;  // each line's action and title, in order
        const char* line;                  // a line the console shows
    };
    const Case cases[] = {
        {"game tweaks without the game", false, "\"finals_gpu\", \"defender_exclusion\", \"transparency_off\"", false, 0,
         "1 changed, 0 failed, 2 left as they were.",
         {{"transparency_off", "done"}},
         {{"finals_gpu", not_found}, {"defender_exclusion", not_found}},
         {{"finals_gpu", "off"}, {"transparency_off", "on"}},
         {"Settings file: Transparency effects off", "Command line --apply: "},
         "THE FINALS on the high-performance GPU: THE FINALS was not found"},
        {"game tweaks with the game", true, "\"finals_gpu\", \"defender_exclusion\", \"transparency_off\"", false, 0,
         "3 changed, 0 failed, 0 left as they were.",
         {{"finals_gpu", "done"}, {"defender_exclusion", "done"}, {"transparency_off", "done"}},
         {},
         {{"finals_gpu", "on"}, {"defender_exclusion", "on"}},
         {"Settings file: THE FINALS on the high-performance GPU",
          "Settings file: THE FINALS + anti-cheat excluded from Defender scans",
          "Settings file: Transparency effects off", "Command line --apply: "},
         "THE FINALS on the high-performance GPU: on"},
        {"a restart", false, "\"power_throttling_off\", \"game_mode\"", false, 3010,
         "1 changed, 0 failed, 1 left as they were. Restart the PC to finish.",
         {{"power_throttling_off", "done"}},
         {{"game_mode", "already on"}},
         {{"power_throttling_off", "on after a restart"}},
         {"Settings file: Power throttling off", "Command line --apply: "},
         "Game Mode: already on"},
        {"a restart and a failed change", false, "\"power_throttling_off\", \"transparency_off\"", true, 1,
         "1 changed, 1 failed, 0 left as they were. Restart the PC to finish.",
         {{"power_throttling_off", "done"}, {"transparency_off", "failed"}},
         {},
         {{"power_throttling_off", "on after a restart"}, {"transparency_off", "off"}},
         {"Settings file: Power throttling off", "Settings file: Transparency effects off", "Command line --apply: "},
         "FAILED Transparency effects off: "},
        {"a tweak the plan turns on", false, "\"power_plan\", \"power_mode_best\"", false, 0,
         "2 changed, 0 failed, 0 left as they were.",
         {{"power_plan", "done"}, {"power_mode_best", "done"}},
         {},
         {{"power_plan", "on"}, {"power_mode_best", "on"}},
         {"Settings file: Ultimate Performance power plan", "Command line --apply: "},
         "Windows power mode: Best performance: on with Ultimate Performance power plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sim::set_environment("APPDATA", std::string("C:\\Users\\Player\\AppData\\Roaming"));
        if (c.game)
            sim::add_file(game_exe);
        sim::add_file(SETTINGS, settings_text(c.tweaks_on));
        if (c.transparency_fails)
            sim::fail_key_sets(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                               5);

        EXPECT_EQ(run({"--apply", SETTINGS, "--report", REPORT}), c.code);

        const nlohmann::json reported = report();
        EXPECT_EQ(reported["summary"], c.total);
        EXPECT_TRUE(printed(c.total));
        EXPECT_TRUE(printed(c.line)) << c.line;
        ASSERT_EQ(reported["changes"].size(), c.changes.size()) << reported["changes"].dump(1);
        for (size_t i = 0; i < c.changes.size(); i++) {
            EXPECT_EQ(reported["changes"][i]["what"], c.changes[i].first);
            EXPECT_EQ(reported["changes"][i]["outcome"], c.changes[i].second);
        }
        ASSERT_EQ(reported["skipped"].size(), c.skipped.size()) << reported["skipped"].dump(1);
        for (size_t i = 0; i < c.skipped.size(); i++) {
            EXPECT_EQ(reported["skipped"][i]["what"], c.skipped[i].first);
            EXPECT_EQ(reported["skipped"][i]["reason"], c.skipped[i].second);
        }
        for (const auto& [id, state] : c.states) {
            for (const nlohmann::json& tweak : reported["tweaks"]) {
                if (tweak["id"] == id) {
                    EXPECT_EQ(tweak["state"], state) << id;
                }
            }
        }
        const std::vector<HistoryEvent> events = parse_history(sim::file_content(history).value_or(""));
        ASSERT_EQ(events.size(), c.history.size());
        for (size_t i = 0; i < events.size(); i++)
            EXPECT_EQ((events[i].action + ": " + events[i].title).rfind(c.history[i], 0), 0u)
                << events[i].action << ": " << events[i].title;

        // The next run finds the PC matching: what cannot be applied here is no difference.
        if (!c.transparency_fails) {
            EXPECT_EQ(run({"--check", SETTINGS}), 0);
        }
    }
}

// --apply-recommended counts as --apply does: each recommended tweak is switched on, already on,
// or cannot be applied here (the game's tweaks on a PC without the game, not tried), and the
// total's "left as they were" counts the last two.
TEST_F(CommandLine, ApplyRecommendedPutsEachRecommendedTweakInOneList) {
    EXPECT_EQ(run({"--apply-recommended", "--report", REPORT}), 3010);
    const nlohmann::json reported = report();
    std::map<std::string, int> listed;
    for (const char* list : {"changes", "skipped"})
        for (const nlohmann::json& entry : reported[list])
            listed[entry["what"].get<std::string>()]++;
    size_t recommended = 0;
    for (const Tweak& tweak : catalog()) {
        recommended += tweak.recommended;
        EXPECT_EQ(listed[tweak.id], tweak.recommended ? 1 : 0) << tweak.id;
    }
    const nlohmann::json* gpu = skip_of(reported, "finals_gpu");
    ASSERT_TRUE(gpu);
    EXPECT_EQ((*gpu)["reason"], "THE FINALS was not found");
    const size_t already_on = std::count_if(reported["skipped"].begin(), reported["skipped"].end(),
                                            [](const nlohmann::json& skip) { return skip["reason"] == "already on"; });
    EXPECT_GE(already_on, 1u);
    EXPECT_EQ(reported["summary"], std::to_string(reported["changes"].size()) + " changed, 0 failed, " +
                                       std::to_string(reported["skipped"].size()) +
                                       " left as they were. Restart the PC to finish.");
    EXPECT_EQ(reported["changes"].size() + reported["skipped"].size(), recommended);
}

// Each run that changes or checks settings leaves one event in the Application log: its id and
// type tell the exit code's meaning, its text is the total with the code, as an administrator
// reads it in Event Viewer.
TEST_F(CommandLine, EachRunThatChangesOrChecksSettingsLeavesOneEventOfItsOutcome) {
    const std::string file = "\nSettings file: C:\\Deploy\\settings.json";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* tweaks_on;  // the settings file's; nullptr: a file that is not JSON
        std::function<void()> prepare;
        int code;
        unsigned id;
        EventType type;
        std::string text;
    };
    const Case cases[] = {
        {"done", {"--apply", SETTINGS}, "\"transparency_off\"", [] {}, 0, 100, EventType::Information,
         "Command line --apply: 1 changed, 0 failed, 0 left as they were. (exit code 0)" + file},
        {"done, a restart needed", {"--apply", SETTINGS}, "\"hags\"",
         [] { sim::set_gpu_scheduling(GpuScheduling{true, false}); }, 3010, 101, EventType::Information,
         "Command line --apply: 1 changed, 0 failed, 0 left as they were. Restart the PC to finish. (exit code 3010)" +
             file},
        {"a failed change", {"--apply", SETTINGS}, "\"transparency_off\"", [] { sim::fail_change_number(1); }, 1, 102,
         EventType::Error, "Command line --apply: 0 changed, 1 failed, 0 left as they were. (exit code 1)" + file},
        {"the restore point failed", {"--restore-point"}, "", [] { sim::fail_change_number(1); }, 1, 102,
         EventType::Error, "Command line --restore-point: The restore point failed, so nothing was changed. (exit code 1)"},
        {"a bad settings file", {"--check", SETTINGS}, "\"turbo\"", [] {}, 2, 103, EventType::Warning,
         "Command line --check: `tweaks_on[0]`: unknown tweak id \"turbo\". Nothing was changed. (exit code 2)" + file},
        {"not elevated", {"--revert-all"}, "", [] { sim::set_admin(false); }, 740, 103, EventType::Warning,
         "Command line --revert-all: Zintra Boost changes Windows settings and needs an elevated console: open Command "
         "Prompt or PowerShell with \"Run as administrator\" and run this again. Nothing was changed. (exit code 740)"},
        {"already running", {"--apply-recommended", "--wait", "5"}, "",
         [] { sim::hold_instance_mutex(MACHINE_MUTEX_NAME, std::nullopt); }, 1618, 103, EventType::Warning,
         "Command line --apply-recommended: Zintra Boost is already running. Close its window, or wait until its "
         "command-line run ends, then try again. Nothing was changed. (exit code 1618)"},
        {"the PC matches", {"--check", SETTINGS}, "\"game_mode\"", [] {}, 0, 100, EventType::Information,
         "Command line --check: This PC matches C:\\Deploy\\settings.json. (exit code 0)" + file},
        {"the PC differs", {"--check", SETTINGS}, "\"transparency_off\"", [] {}, 10, 104, EventType::Warning,
         "Command line --check: 1 difference(s) from C:\\Deploy\\settings.json. (exit code 10)" + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sim::add_file(SETTINGS, settings_text(c.tweaks_on));
        c.prepare();
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "C:\\Zintra\\ZintraBoost.exe");
        InstanceLocks locks;
        EXPECT_EQ(command_line_main(args,
                                    [&locks](std::chrono::seconds wait) {
                                        locks = wait_for_instance_locks(wait);
                                        return !locks.first();
                                    }),
                  c.code);
        const std::vector<LogEvent> events = sim::logged_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, c.id);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].text, c.text);
    }
}

// The runs that neither change nor check settings leave no event; an event the log refuses is
// said, and the run ends as it would have; a report that cannot be written is named in the event.
TEST_F(CommandLine, OnlyRunsThatChangeOrCheckLeaveAnEventAndAFailedOneChangesNoExitCode) {
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    EXPECT_EQ(run({"--save", "C:\\Deploy\\saved.json"}), 0);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--apply", SETTINGS, "--quiet"}), 2);
    EXPECT_TRUE(sim::logged_events().empty());

    sim::refuse_log_events(std::string("The event log file is full. (os error 1502)"));
    EXPECT_EQ(run({"--apply", SETTINGS}), 0);
    EXPECT_TRUE(printed("Could not write this run to Windows' Application log: The event log file is full. (os error 1502)"));
    EXPECT_EQ(read_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency"), RegValue::Dword(0));
    EXPECT_EQ(run({"--check", SETTINGS}), 0);
    sim::refuse_log_events(std::nullopt);

    sim::add_file(REPORT, "{}");
    sim::lock_file(REPORT);
    EXPECT_EQ(run({"--revert-all", "--report", REPORT}), 1);
    const std::vector<std::string> lines = sim::console_lines();
    const auto unwritten = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Could not write the report C:\\Deploy\\report.json: ", 0) == 0;
    });
    ASSERT_NE(unwritten, lines.end());
    const std::vector<LogEvent> events = sim::logged_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 102u);
    EXPECT_EQ(events[0].text,
              "Command line --revert-all: 1 changed, 0 failed, 0 left as they were. (exit code 1)\n" + *unwritten);
}

// A run registers the log's source with the program as its message file, once: a detection rule
// that runs often writes nothing more, and a program moved elsewhere takes the registration over.
// A refused run registers nothing, and a refused registration still leaves the event.
TEST_F(CommandLine, ARunRegistersTheEventSourceWithTheProgramAsItsMessageFile) {
    const char* const source = "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Zintra Boost";
    sim::add_file(SETTINGS, settings_text("\"transparency_off\""));
    sim::set_admin(false);
    EXPECT_EQ(run({"--apply", SETTINGS}), 740);
    EXPECT_EQ(read_value(RegRoot::HKLM, source, "EventMessageFile"), RegValue::Missing());
    sim::set_admin(true);

    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_EQ(read_value(RegRoot::HKLM, source, "EventMessageFile"), RegValue::Str("C:/Zintra/ZintraBoost.exe"));
    EXPECT_EQ(read_value(RegRoot::HKLM, source, "TypesSupported"), RegValue::Dword(7));
    const int changes = sim::changes_made();
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_EQ(sim::changes_made(), changes) << "a registered source is written again";

    sim::set_executable_path(std::filesystem::path("D:/Tools/ZintraBoost.exe"));
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_EQ(read_value(RegRoot::HKLM, source, "EventMessageFile"), RegValue::Str("D:/Tools/ZintraBoost.exe"));

    sim::set_executable_path(std::filesystem::path("E:/ZintraBoost.exe"));
    sim::fail_key_sets(RegRoot::HKLM, source, 5);
    EXPECT_EQ(run({"--check", SETTINGS}), 10);
    EXPECT_EQ(read_value(RegRoot::HKLM, source, "EventMessageFile"), RegValue::Str("D:/Tools/ZintraBoost.exe"));
    EXPECT_EQ(sim::logged_events().size(), 5u) << "every run leaves its event";
}
