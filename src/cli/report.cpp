#include "cli/report.h"

#include <nlohmann/json.hpp>

#include "text/json_text.h"
#include "tweaks/row_texts.h"
#include "tweaks/scope.h"

using nlohmann::ordered_json;

const char* report_state(TweakState state) {
    return state_word(state);
}

std::vector<ReportTweak> report_tweaks(const TweakEngine& engine) {
    std::vector<ReportTweak> rows;
    for (size_t i = 0; i < engine.catalog.size() && i < engine.states.size(); i++) {
        const Tweak& tweak = engine.catalog[i];
        rows.push_back(ReportTweak{tweak.id, tweak.title, row_state_word(engine, i), applied_by_us(engine.backup, tweak.id),
                                   scope_text(tweak_scope(tweak))});
    }
    return rows;
}

std::string report_json(const CliReport& report) {
    // The ordered type keeps the keys in the order they are added here; the library's default
    // object type would sort them by name.
    ordered_json root = ordered_json::object();
    root["format"] = "ZintraBoost report";
    root["version"] = 1;
    root["program_version"] = report.program_version;
    root["pc"] = report.pc;
    root["account"] = report.account;
    root["started"] = report.started;
    root["action"] = report.action;
    // A missing file is written as null and not left out, so the key is present in every report;
    // "error" below follows the same rule.
    root["file"] = report.file ? ordered_json(*report.file) : ordered_json(nullptr);
    root["exit_code"] = report.exit_code;
    root["summary"] = report.summary;
    root["error"] = report.error ? ordered_json(*report.error) : ordered_json(nullptr);
    ordered_json tweaks = ordered_json::array();
    for (const ReportTweak& tweak : report.tweaks)
        tweaks.push_back(ordered_json{{"id", tweak.id},
                                      {"title", tweak.title},
                                      {"state", tweak.state},
                                      {"changed_by_zintra_boost", tweak.changed_by_us},
                                      {"scope", tweak.scope}});
    // A run refused before the tweaks were read gives an empty array here, not a missing key.
    root["tweaks"] = tweaks;
    ordered_json changes = ordered_json::array();
    for (const ReportChange& change : report.changes)
        changes.push_back(ordered_json{{"what", change.what},
                                       {"title", change.title},
                                       {"change", change.change},
                                       {"outcome", change.ok ? "done" : "failed"},
                                       {"text", change.text}});
    root["changes"] = changes;
    ordered_json skipped = ordered_json::array();
    for (const ReportSkip& skip : report.skipped)
        skipped.push_back(ordered_json{{"what", skip.what}, {"title", skip.title}, {"reason", skip.reason}});
    root["skipped"] = skipped;
    root["differences"] = report.differences;
    return write_json_text(root);
}

std::string run_line(const CliReport& report, int exit_code) {
    // A run that stopped before its total (a failed restore point) is told by what stopped it.
    const std::string& total = report.summary.empty() && report.error ? *report.error : report.summary;
    return "Command line --" + report.action + ": " + total + " (exit code " + std::to_string(exit_code) + ")";
}

std::string report_text(const CliReport& report) {
    std::string text = run_line(report, report.exit_code) + "\n";
    if (!report.pc_text.empty())
        text += "\n" + report.pc_text;
    return text;
}
