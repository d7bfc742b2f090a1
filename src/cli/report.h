#pragma once
// What a command-line run did, for the console and the --report file.
#include <optional>
#include <string>
#include <vector>

#include "tweaks/engine.h"

// One tweak as the run leaves it.
struct ReportTweak {
    std::string id;
    std::string title;
    std::string state;     // "on", "off", "on after a restart", "not available"
    bool changed_by_us = false;  // its old value is in backup.json
    std::string scope;     // "this user" or "the whole PC"
};

// One change the run made or tried: a tweak switched, a startup item, the restore point, a cleaning.
struct ReportChange {
    std::string what;      // the tweak's id, the startup item's name, "restore point", a category
    std::string title;
    std::string change;    // "on", "off", "startup off", "restore point", "clean"
    bool ok = false;
    std::string text;      // the outcome's own text, the error text when it failed
};

// A tweak or item the run left alone, and why.
struct ReportSkip {
    std::string what;
    std::string title;
    std::string reason;
};

struct CliReport {
    std::string action;
    std::optional<std::string> file;
    std::string program_version;
    std::string pc;
    std::string started;  // local time, "2026-12-16 07:40:05"
    std::string account;  // the process's account SID
    int exit_code = 0;
    std::string summary;
    std::optional<std::string> error;  // what stopped the run before anything changed
    std::vector<ReportTweak> tweaks;
    std::vector<ReportChange> changes;
    std::vector<ReportSkip> skipped;
    std::vector<std::string> differences;  // --check
    std::string pc_text;  // the whole PC as plain text, for a report named *.txt
};

const char* report_state(TweakState state);
// Every tweak of the engine as it reads now, in the rows' words: a change that takes effect only
// after a restart reads "on after a restart" even where Windows already shows the new value.
std::vector<ReportTweak> report_tweaks(const TweakEngine& engine);

// The report file's JSON text.
std::string report_json(const CliReport& report);
// The run in one line: its action, its total and the exit code it ends with
// ("Command line --apply: 2 changed, 0 failed, 0 left as they were. (exit code 0)").
std::string run_line(const CliReport& report, int exit_code);
// The plain-text report: the run's summary, then the whole PC (or only the summary of a run that
// stopped before it read the PC).
std::string report_text(const CliReport& report);
