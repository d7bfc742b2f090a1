#include "cli/cli_run.h"

#include <algorithm>
#include <set>

#include "app/app_start.h"
#include "app/area_actions.h"
#include "app/engine_actions.h"
#include "app/headless.h"
#include "app/history_actions.h"
#include "app/pc_report.h"
#include "app_info.h"
#include "cli/exit_codes.h"
#include "cli/log_event.h"
#include "cli/report.h"
#include "entry/console_output.h"
#include "entry/event_log.h"
#include "entry/event_source.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process_info.h"
#include "profile/profile.h"
#include "profile/profile_file.h"
#include "profile/profile_plan.h"

namespace {

// One run: the request, the app core it drives and what goes into the report.
struct CliSession {
    // Request and print are kept as references, so both must outlive the session. context() runs
    // before `app` exists and may therefore use only its argument and members declared above
    // `app`.
    CliSession(const CliRequest& request_, const CliPrint& print_)
        : request(request_), print(print_), app(create_app_state(context(request_))) {
        app.tweaks.shows_previews = false;
        app.history_source = HISTORY_COMMAND_LINE;
    }
    // The PC's facts are read only for a plain-text report, which shows them.
    CreationContext context(const CliRequest& asked) const {
        return CreationContext{{}, waker.signal(), false, wants_text_report(asked)};
    }

    const CliRequest& request;
    const CliPrint& print;
    JobWaker waker;  // before `app`: the app's jobs wake it
    AppState app;
    CliReport report;
    // Set by run_command_line after construction and before any plan is made, since plan_for
    // passes it on.
    bool as_system = false;
};

// Filled before a session exists, so a refused run can report the same facts. A computer name or
// account that cannot be read becomes an empty text.
CliReport report_start(const CliRequest& request) {
    CliReport report;
    report.action = action_name(request.action);
    if (!request.file.empty())
        report.file = request.file;
    report.program_version = APP_VERSION;
    report.pc = environment_variable("COMPUTERNAME").value_or("");
    report.account = process_user_sid().value_or("");
    report.started = history_time_now();
    return report;
}

// Decides both whether elevation is required and whether the run enters the history. Check and
// Save alone need neither.
bool changes_settings(const CliRequest& request) {
    return request.action == CliAction::Apply || request.action == CliAction::ApplyRecommended ||
           request.action == CliAction::RevertAll || request.action == CliAction::RestorePoint || request.restore_point;
}

void note_change(CliSession& run, ReportChange change) {
    // Printed before the move below, which may leave the change's texts empty.
    run.print(change.ok ? change.text : "FAILED " + change.text);
    run.report.changes.push_back(std::move(change));
}

void note_skip(CliSession& run, ReportSkip skip) {
    run.print(skip.title + ": " + skip.reason);
    run.report.skipped.push_back(std::move(skip));
}

// Waits until the change queue has nothing left to run, and gives the commands that ended.
std::vector<EngineResult> settle_engine(CliSession& run) {
    return settle(run.app, run.waker, [&run] { return !engine_busy(run.app); }).commands;
}

// Runs one engine command and reports the tweaks and startup items it switched, from the command's
// own result; a command that switched nothing but failed (or could not start) is reported as a
// failed change of its own.
void run_engine(CliSession& run, const EngineCommand& command, const std::string& what) {
    const CommandStart started = request_engine_command(run.app, command);
    if (!command_taken(started)) {
        note_change(run, ReportChange{what, what, what, false, not_taken_text(started, command.kind())});
        return;
    }
    const TweakEngine& engine = run.app.tweaks.engine;
    for (const EngineResult& done : settle_engine(run)) {
        if (done.command.kind() != command.kind())
            continue;
        for (const TweakChange& change : done.changes) {
            const Tweak& tweak = engine.catalog[change.index];
            note_change(run, ReportChange{tweak.id, tweak.title, change.on ? "on" : "off", change.ok, change.text});
        }
        for (const StartupSwitched& switched : done.startup_items)
            note_change(run, ReportChange{switched.item.name, switched.item.name + " (" + switched.item.source + ")",
                                          "startup off", switched.outcome.ok, switched.outcome.text});
        if (done.changes.empty() && done.startup_items.empty() && done.outcome && !done.outcome->ok)
            note_change(run, ReportChange{what, what, what, false, done.outcome->text});
    }
}

ProfilePlan plan_for(const CliSession& run, const Profile& profile) {
    return plan_profile(run.app.tweaks.engine, run.app.startup.entries, profile, run.as_system, run.app.game.folder);
}

// What the plan leaves alone, for the console and the report.
void note_plan_skips(CliSession& run, const ProfilePlan& plan, bool report_already_on) {
    const std::vector<Tweak>& catalog = run.app.tweaks.engine.catalog;
    for (const PlanSkip& skip : plan.cannot)
        note_skip(run, ReportSkip{catalog[skip.index].id, catalog[skip.index].title, skip.reason});
    // Only apply_profile asks for these rows. Elsewhere a tweak that is already on is left out of
    // the skipped list and its count.
    if (report_already_on)
        for (size_t index : plan.already_on)
            note_skip(run, ReportSkip{catalog[index].id, catalog[index].title, "already on"});
    for (const std::string& name : plan.startup_missing)
        note_skip(run, ReportSkip{name, name, "no startup item of this name on this PC"});
    for (const StartupEntry& entry : plan.startup_per_user)
        note_skip(run, ReportSkip{entry.name, entry.name + " (" + entry.source + ")", PER_USER_SKIP});
}

// The plan's changes, as one command of the engine's queue (the window's "Apply these settings"
// runs the same command).
void carry_out_plan(CliSession& run, const ProfilePlan& plan) {
    // A plan without differences queues no command, so the run can end with 0 changed and exit
    // code 0.
    if (!plan_matches(plan))
        run_engine(run, apply_listed_command(plan.switch_on, plan.switch_off, plan.startup_off), "apply");
}

void clean(CliSession& run, const std::vector<std::string>& ids) {
    CleanerSlice& cleaner = run.app.cleaner;
    select_categories(cleaner, ids);
    if (start_clean(cleaner, drive_free_gib) != JobStart::Started) {
        note_change(run, ReportChange{"clean", "Clean up", "clean", false, "the cleaning could not start"});
        return;
    }
    // Handed over as the window's frame does: its report, and its "Clean up" event in the history.
    (void)settle(run.app, run.waker, [&cleaner] { return !cleaner.run.in_flight(); });
    for (const CleanReport& line : cleaner.report) {
        const std::string freed = line.freed ? std::to_string(*line.freed) + " bytes freed" : "cleaned";
        note_change(run, ReportChange{line.title, line.title, "clean", !line.error,
                                      line.title + ": " + (line.error ? *line.error : freed)});
    }
}

void apply_profile(CliSession& run, const Profile& profile) {
    // Made once, before anything is switched, so "already on" describes the PC as the run found
    // it. The cleaning is not part of the plan and takes place even when the plan has nothing to
    // switch.
    const ProfilePlan plan = plan_for(run, profile);
    note_plan_skips(run, plan, true);
    carry_out_plan(run, plan);
    if (profile.clean && run.as_system)
        note_skip(run, ReportSkip{"clean", "Clean up", PER_USER_SKIP});  // the folders would be the system account's
    else if (profile.clean)
        clean(run, *profile.clean);
}

// "Apply all recommended", planned as a settings file: the recommended tweaks on, every other left
// alone; what cannot be applied here is reported as such and not tried.
void apply_recommended(CliSession& run) {
    Profile recommended;
    for (const Tweak& tweak : run.app.tweaks.engine.catalog)
        (tweak.recommended ? recommended.tweaks_on : recommended.leave_alone).push_back(tweak.id);
    const ProfilePlan plan = plan_for(run, recommended);
    note_plan_skips(run, plan, true);
    if (!plan.switch_on.empty())
        run_engine(run, apply_recommended_command(plan.switch_on), "apply-recommended");  // the window's own action
}

void check_profile(CliSession& run, const Profile& profile) {
    const ProfilePlan plan = plan_for(run, profile);
    note_plan_skips(run, plan, false);
    const std::vector<Tweak>& catalog = run.app.tweaks.engine.catalog;
    // The lists say what would have to change, so the texts state the opposite: a tweak in
    // switch_on is off now, and one in switch_off is on.
    for (size_t index : plan.switch_on)
        run.report.differences.push_back(catalog[index].title + " (" + catalog[index].id + ") is off");
    for (size_t index : plan.switch_off)
        run.report.differences.push_back(catalog[index].title + " (" + catalog[index].id + ") is on");
    for (const StartupEntry& entry : plan.startup_off)
        run.report.differences.push_back(entry.name + " (" + entry.source + ") starts with Windows");
    for (const std::string& difference : run.report.differences)
        run.print("Differs: " + difference);
}

int save_profile(CliSession& run) {
    const Profile profile = profile_of(run.app.tweaks.engine);
    const Status saved = save_profile_file(run.request.file, profile);
    // The summary stays empty on failure, so run_command_line prints no further line after this
    // error.
    if (!saved.ok()) {
        run.report.error = "Could not write " + run.request.file + ": " + saved.error();
        run.print(*run.report.error);
        return EXIT_CHANGE_FAILED;
    }
    run.report.summary = "Saved " + std::to_string(profile.tweaks_on.size()) + " tweaks that are on to " +
                         run.request.file + ".";
    return EXIT_DONE;
}

bool make_restore_point(CliSession& run) {
    const CommandStart started = start_restore_point(run.app);
    Outcome made{false, command_taken(started) ? "the restore point could not start"
                                               : not_taken_text(started, CommandKind::RestorePoint)};
    if (command_taken(started))
        for (const EngineResult& done : settle_engine(run))
            if (done.command.kind() == CommandKind::RestorePoint && done.outcome)
                made = *done.outcome;
    note_change(run, ReportChange{"restore point", "Restore point", "restore point", made.ok, made.text});
    return made.ok;
}

int failed_count(const CliReport& report) {
    return static_cast<int>(std::count_if(report.changes.begin(), report.changes.end(),
                                          [](const ReportChange& change) { return !change.ok; }));
}

// A change of this run asked for the restart notice, or a tweak it switched waits for a restart.
bool restart_needed(const CliSession& run) {
    const TweakEngine& engine = run.app.tweaks.engine;
    if (!engine.restart_waits.empty())
        return true;
    for (const TweakChange& change : run.app.changes_made)
        if (change.ok && change.index < engine.states.size() && engine.states[change.index] == TweakState::PendingRestart)
            return true;
    return false;
}

// The total line and the exit code of a run that changed settings. A failure decides the code, and
// a restart that the changes made still need is said all the same.
int finish_changes(CliSession& run) {
    const int failed = failed_count(run.report);
    const int done = static_cast<int>(run.report.changes.size()) - failed;
    run.report.summary = std::to_string(done) + " changed, " + std::to_string(failed) + " failed, " +
                         std::to_string(run.report.skipped.size()) + " left as they were.";
    const bool restart = restart_needed(run);
    if (restart)
        run.report.summary += " Restart the PC to finish.";
    if (failed > 0)
        return EXIT_CHANGE_FAILED;
    return restart ? EXIT_RESTART_NEEDED : EXIT_DONE;
}

// What the run must know of the tweaks before it acts. A --check without a report needs only the
// file's tweaks (and the backup, for those this program switched on), so it detects no others:
// a deployment tool runs it as a detection rule, often, on every PC.
void read_tweaks(CliSession& run, const std::optional<Profile>& profile) {
    if (run.request.action == CliAction::Check && !run.request.report) {
        run.app.tweaks.engine = read_tweak_engine_for(profile->tweaks_on, run.app.game.folder);
        return;
    }
    start_first_scan(run.app);
    (void)settle_engine(run);
}

int carry_out_request(CliSession& run, const std::optional<Profile>& profile) {
    read_tweaks(run, profile);
    // Stands before the switch so that the restore point holds the settings from before the
    // action. If it fails, the action is not run.
    if (run.request.restore_point || run.request.action == CliAction::RestorePoint) {
        if (!make_restore_point(run)) {
            run.report.error = "The restore point failed, so nothing was changed.";
            run.print(*run.report.error);
            return EXIT_CHANGE_FAILED;
        }
    }
    switch (run.request.action) {
    case CliAction::Apply:
        apply_profile(run, *profile);
        return finish_changes(run);
    case CliAction::ApplyRecommended:
        apply_recommended(run);
        return finish_changes(run);
    case CliAction::RevertAll:
        run_engine(run, EngineCommand{CommandKind::RevertAll}, "revert-all");
        return finish_changes(run);
    case CliAction::RestorePoint:
        // The work was done above; the total counts the one row make_restore_point added.
        return finish_changes(run);
    case CliAction::Check:
        check_profile(run, *profile);
        run.report.summary = run.report.differences.empty()
                                 ? "This PC matches " + run.request.file + "."
                                 : std::to_string(run.report.differences.size()) + " difference(s) from " +
                                       run.request.file + ".";
        return run.report.differences.empty() ? EXIT_DONE : EXIT_DIFFERS;
    case CliAction::Save:
        return save_profile(run);
    case CliAction::Help:
        // run_command_line answers --help before it builds a session, so this case only completes
        // the switch.
        break;
    }
    return EXIT_DONE;
}

// The run itself in the history, after the changes it made: which action, and its total.
HistoryEvent run_event(const CliSession& run, int code) {
    HistoryEvent event;
    event.time = history_time_now();
    event.source = HISTORY_COMMAND_LINE;
    event.action = std::string("Command line --") + action_name(run.request.action);
    event.title = run.request.file;
    event.change = run.report.summary;
    // A needed restart still counts as success. Other codes get an error text, with the bare
    // number when the report holds none.
    event.ok = code == EXIT_DONE || code == EXIT_RESTART_NEEDED;
    if (!event.ok)
        event.error = run.report.error.value_or("exit code " + std::to_string(code));
    return event;
}

// A run that changes or checks settings leaves one event in Windows' Application log.
bool logs_event(const CliRequest& request) {
    return changes_settings(request) || request.action == CliAction::Check;
}

// A run that went on to change or check settings registers the event source with this program
// before its event; a refused run changes nothing, not even that, and its event is written all the same.
// Without the registration an event only lacks its message file (Event Viewer says so beside the
// text), so a registration that fails is not said either.
void register_log_source() {
    if (const std::optional<std::filesystem::path> program = executable_path())
        (void)register_event_source(program->u8string());
}

// Writes the report when asked; gives the line that says why it could not be written.
std::optional<std::string> write_report(const CliRequest& request, const CliReport& report) {
    if (!request.report)
        return std::nullopt;
    // A deployment tool often names a folder of its own that does not exist yet.
    const std::string::size_type slash = request.report->find_last_of("\\/");
    if (slash != std::string::npos && slash > 0)
        (void)create_directories(request.report->substr(0, slash));
    const Status saved = save_file(*request.report, wants_text_report(request) ? report_text(report) : report_json(report));
    if (saved.ok())
        return std::nullopt;
    return "Could not write the report " + *request.report + ": " + saved.error();
}

// The end of every run past its arguments: the report when asked, then the run's event. A report
// that cannot be written fails a run that had succeeded, since it is what a deployment tool
// collects; an event that cannot be written is said, and changes no exit code.
int end_run(const CliRequest& request, CliReport& report, int code, const CliPrint& print) {
    report.exit_code = code;
    std::vector<std::string> notes;
    if (const std::optional<std::string> unwritten = write_report(request, report)) {
        print(*unwritten);
        notes.push_back(*unwritten);
        if (code == EXIT_DONE || code == EXIT_RESTART_NEEDED)
            code = EXIT_CHANGE_FAILED;
    }
    if (logs_event(request)) {
        const Status logged = write_log_event(run_log_event(report, code, notes));
        if (!logged.ok())
            print("Could not write this run to Windows' Application log: " + logged.error());
    }
    return code;
}

// A run that stops before anything changed.
int refuse(const CliRequest& request, CliReport report, int code, const std::string& text, const CliPrint& print) {
    print(text);
    report.error = text;
    report.summary = text;
    return end_run(request, report, code, print);
}

}  // namespace

int run_command_line(const CliRequest& request, const CliPrint& print) {
    if (request.action == CliAction::Help) {
        print(help_text());
        return EXIT_DONE;
    }
    const CliReport started = report_start(request);
    if (changes_settings(request) && !is_user_admin())
        return refuse(request, started, EXIT_NOT_ELEVATED, NOT_ELEVATED_TEXT, print);
    std::optional<Profile> profile;
    if (request.action == CliAction::Apply || request.action == CliAction::Check) {
        Result<Profile> read = load_profile_file(request.file);
        if (!read.ok())
            return refuse(request, started, EXIT_BAD_INPUT, read.error() + " Nothing was changed.", print);
        profile = read.value();
    }
    CliSession run(request, print);
    run.report = started;
    run.as_system = process_user_sid() == std::optional<std::string>(LOCAL_SYSTEM_SID);
    if (run.as_system)
        print("Running as the system account: settings of the signed-in user are left alone.");
    const int code = carry_out_request(run, profile);
    run.report.tweaks = report_tweaks(run.app.tweaks.engine);
    if (changes_settings(request))
        record_history(run.app, {run_event(run, code)});
    if (wants_text_report(request)) {
        (void)settle(run.app, run.waker, [&run] { return !run.app.pc_facts.probe.in_flight(); });
        run.report.pc_text = pc_report_text(run.app, read_live_readings(), history_time_now());
    }
    if (!run.report.summary.empty())
        print(run.report.summary);
    if (logs_event(request))
        register_log_source();
    return end_run(request, run.report, code, print);
}

int command_line_main(const std::vector<std::string>& args, const InstanceCheck& another_instance_running) {
    const std::unique_ptr<ConsoleOutput> console = open_console_output();
    const CliPrint print = [&console](const std::string& text) { console->line(text); };
    const Result<CliRequest> request = parse_arguments(args);
    if (!request.ok()) {
        print(request.error() + " Nothing was changed.");
        return EXIT_BAD_INPUT;
    }
    if (request.value().action != CliAction::Help && another_instance_running(request.value().wait))
        return refuse(request.value(), report_start(request.value()), EXIT_ALREADY_RUNNING, ALREADY_RUNNING_TEXT, print);
    return run_command_line(request.value(), print);
}
