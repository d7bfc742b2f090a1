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

std::vector<StartupRow> startup_rows(const std::vector<StartupEntry>& entries) {
    std::vector<StartupRow> rows;
    for (const StartupEntry& entry : entries)
        rows.push_back(startup_row(entry));
    return rows;
}
