#include "tweaks/records/first_scan.h"

#include <cstdio>

#include "platform/data_folder.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tweaks/records/backup.h"
#include "text/json_text.h"

std::string first_scan_to_json(const FirstScan& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["date"] = record.date;
    nlohmann::ordered_json states = nlohmann::ordered_json::object();
    for (const auto& [id, on] : record.states)
        states[id] = on;
    out["states"] = states;
    return write_json_text(out);
}

std::optional<FirstScan> first_scan_from_json(const std::string& text) {
    std::optional<nlohmann::json> parsed = parse_json_strict(text);
    RecordReader r;
    if (!parsed || !r.open(*parsed, 2))
        return std::nullopt;
    FirstScan record;
    // A missing member comes back as a reference to a null inside `r`, so `r` must outlive both
    // references.
    const nlohmann::json& date = r.field(0, "date");
    const nlohmann::json& states = r.field(1, "states");
    if (date.is_string())
        record.date = date.get<std::string>();
    else if (!date.is_null())
        return std::nullopt;
    if (states.is_object()) {
        for (const auto& [id, on] : states.items()) {
            // One value that isn't true or false refuses the whole record, not just that id.
            if (!on.is_boolean())
                return std::nullopt;
            record.states[id] = on.get<bool>();
        }
    } else if (!states.is_null()) {
        return std::nullopt;
    }
    return record;
}

std::string today_text() {
    const LocalTime now = local_time();
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

FirstScan complete_first_scan(const std::vector<std::string>& ids, const std::vector<bool>& seen_on) {
    const std::string folder = data_folder();
    const std::string path = join_path(folder, "first_scan.json");
    FirstScan record;
    if (std::optional<std::string> text = read_file(path))
        if (std::optional<FirstScan> stored = first_scan_from_json(*text))
            record = *stored;

    bool changed = false;
    if (record.date.empty()) {
        record.date = today_text();
        changed = true;
    }
    for (size_t i = 0; i < ids.size() && i < seen_on.size(); i++) {
        // Asks whether the id is there, not whether it was on, so a stored false is kept too.
        if (record.states.count(ids[i]) == 0) {
            record.states[ids[i]] = seen_on[i];
            changed = true;
        }
    }
    if (changed) {
        // Written beside it and moved over it: a program ended half-way through the write leaves
        // the old record or the new one, never a cut-off file that would count as no record and
        // give the first scan a later date and later states.
        create_directories(folder);
        const std::string tmp = join_path(folder, "first_scan.tmp");
        // The move waits for a successful write; after a failed one the old file stays, and the
        // next start finds the same gaps again.
        if (write_file(tmp, first_scan_to_json(record), false))
            move_file_replacing(tmp, path, false);
    }
    return record;
}

bool seen_on_first(const FirstScan& record, const std::string& id) {
    const auto found = record.states.find(id);
    return found != record.states.end() && found->second;
}
