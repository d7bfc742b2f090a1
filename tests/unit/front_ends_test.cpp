// The window and the command line hand finished jobs over through the same function, so that for
// the same work they leave the same PC, the same backup and the same history of changes: an apply
// with a Clean up list, a revert and a restore point, each asked for by the window's own action and
// by the command line's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_start.h"
#include "app/engine_actions.h"
#include "app/headless.h"
#include "app/settings_file_actions.h"
#include "cli/cli_run.h"
#include "crash/pc_picture.h"
#include "history/history.h"
#include "platform/files.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace {

const char* const SETTINGS = "C:\\Deploy\\settings.json";
const char* const APPDATA = "C:\\Users\\Player\\AppData\\Roaming";
const char* const HISTORY = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\history.jsonl";
const char* const BACKUP = "C:\\Users\\Player\\AppData\\Roaming\\ZintraBoost\\backup.json";

void start_pc() {
    sim::reset();
    sim::set_environment("APPDATA", std::string(APPDATA));
    ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            "EnableTransparency", RegValue::Dword(1)).ok());
    sim::add_file(SETTINGS, R"({"format": "ZintraBoost settings", "version": 1,
        "tweaks_on": ["transparency_off", "game_dvr_off"], "clean": ["thumbs"]})");
}

int run_command_line(std::vector<std::string> args) {
    args.insert(args.begin(), "C:\\Zintra\\ZintraBoost.exe");
    return command_line_main(args, [](std::chrono::seconds) { return false; });
}

using WindowStep = std::function<void(AppState&)>;

// A window's session without drawing: started as the window starts, each step asked for as its
// buttons ask once the last one's jobs are done (a button is disabled meanwhile), and the jobs
// handed over as its frames hand them over.
void run_window(const std::vector<WindowStep>& steps) {
    JobWaker waker;
    const CreationContext context{{}, waker.signal(), false, true};
    AppState app = create_app_state(context);
    start_background_readings(app, context);
    const auto idle = [&app] {
        return !engine_busy(app) && !app.cleaner.run.in_flight() && !app.pc_facts.probe.in_flight() &&
               !app.tweaks.preview_job.in_flight();
    };
    (void)settle(app, waker, idle);
    for (const WindowStep& step : steps) {
        step(app);
        (void)settle(app, waker, idle);
    }
}

// The history's events without their time and source, and without the command line's line for
// the run itself, which the window has no counterpart of.
std::vector<std::string> history_lines() {
    std::vector<std::string> lines;
    for (const HistoryEvent& event : parse_history(sim::file_content(HISTORY).value_or("")))
        if (event.action.rfind("Command line --", 0) != 0)
            lines.push_back(event.action + " | " + event.id + " | " + event.title + " | " + event.switched + " | " +
                            event.change + " | " + (event.ok ? "ok" : "failed: " + event.error));
    return lines;
}

struct Left {
    PcPicture pc;
    std::string backup;
    std::vector<std::string> history;
};

Left what_is_left() {
    return Left{take_picture(), sim::file_content(BACKUP).value_or(""), history_lines()};
}

}  // namespace

TEST(FrontEnds, TheWindowAndTheCommandLineLeaveTheSameForTheSameWork) {
    // "Open settings..." (its preview is read), then "Apply these settings".
    const std::vector<WindowStep> open_and_apply = {
        [](AppState& app) {
            sim::set_file_dialog_answer(std::string(SETTINGS));
            open_settings_file(app);
        },
        [](AppState& app) {
            ASSERT_TRUE(app.opened_settings);
            apply_opened_settings(app);
        },
    };
    const struct {
        const char* what;
        std::vector<WindowStep> window;
        std::vector<std::string> command_line;
        std::vector<std::string> history;  // each event's action, in order
    } cases[] = {
        {"apply with a Clean up list", open_and_apply, {"--apply", SETTINGS},
         {"Settings file", "Settings file", "Clean up"}},
        {"revert", {[](AppState& app) { start_bulk_action(app, CommandKind::RevertAll); }}, {"--revert-all"}, {}},
        {"restore point", {[](AppState& app) { (void)start_restore_point(app); }}, {"--restore-point"},
         {"Restore point"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The revert has something to put back: the same earlier apply on both sides.
        const bool revert = c.command_line[0] == "--revert-all";

        start_pc();
        if (revert)
            run_window(open_and_apply);
        run_window(c.window);
        const Left window = what_is_left();

        start_pc();
        if (revert)
            run_window(open_and_apply);
        EXPECT_EQ(run_command_line(c.command_line), 0);
        const Left command_line = what_is_left();

        EXPECT_EQ(differences(window.pc, command_line.pc), std::vector<std::string>{});
        EXPECT_EQ(window.backup, command_line.backup);
        EXPECT_EQ(window.history, command_line.history);
        std::vector<std::string> actions;
        for (const std::string& line : window.history)
            actions.push_back(line.substr(0, line.find(" | ")));
        if (revert) {  // the apply's three events, then a switch off of each of its tweaks
            ASSERT_EQ(actions.size(), 5u);
            EXPECT_EQ(actions[3], "Revert everything");
            EXPECT_EQ(actions[4], "Revert everything");
        } else {
            EXPECT_EQ(actions, c.history);
        }
    }
    sim::reset();
}
