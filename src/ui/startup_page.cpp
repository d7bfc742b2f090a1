#include "ui/startup_page.h"

#include "startup/hints.h"
#include "text/unicode.h"

StartupRow startup_row(const StartupEntry& entry) {
    StartupRow row;
    row.name = entry.name;
    row.source = entry.source;
    if (const std::optional<StartupHint> hint = hint_for(entry)) {
        row.hint = hint->text;
        row.hint_tone = hint->keep_on ? Tone::Green : Tone::Blue;
    }
    row.command = first_characters(entry.command, COMMAND_PREVIEW_CHARS);
    row.enabled = entry.enabled;
    return row;
}

std::vector<StartupRow> startup_rows(const std::vector<StartupEntry>& entries, const ChangeQueue& queue) {
    const std::optional<EngineCommand> working = working_switch(queue, CommandKind::StartupSwitch);
    const cmd::StartupSwitch* asked = working ? working->as<cmd::StartupSwitch>() : nullptr;
    const bool enabled = startup_switches_enabled(queue);
    std::vector<StartupRow> rows;
    for (size_t i = 0; i < entries.size(); i++) {
        StartupRow row = startup_row(entries[i]);
        row.switch_enabled = enabled;
        if (asked && asked->row == i)
            row.enabled = asked->on;
        rows.push_back(row);
    }
    return rows;
}
