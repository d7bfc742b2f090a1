#include "tweaks/records/backup_file.h"

#include <cstdio>

#include "platform/data_folder.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tweaks/kinds/kind_ops.h"
#include "text/json_text.h"

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

std::string backup_path() {
    return join_path(data_folder(), "backup.json");
}

std::string aside_path(const std::string& folder) {
    const LocalTime now = local_time();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string path = join_path(folder, std::string("backup.unreadable-") + stamp + ".json");
    // Two files set aside within the same second would share a name, so the suffixes -2 to -99 are
    // tried until one is free.
    for (int n = 2; is_file(path) && n < 100; n++)
        path = join_path(folder, std::string("backup.unreadable-") + stamp + "-" + std::to_string(n) + ".json");
    return path;
}

}  // namespace

std::string backup_to_json(const Backup& b) {
    ojson out = ojson::object();
    for (const KindOps* kind : all_kind_ops())
        for (const BackupMember& member : kind->backup)
            out[member.name] = member.write(b);
    return write_json_text(out);
}

// The members are counted first because the reader is opened with their number. The running index
// then follows the same order as the writing. One member that its kind refuses rejects the whole
// text, and the partly filled Backup is dropped.
std::optional<Backup> backup_from_json(const std::string& text) {
    size_t members = 0;
    for (const KindOps* kind : all_kind_ops())
        members += kind->backup.size();
    std::optional<json> parsed = parse_json_strict(text);
    RecordReader r;
    if (!parsed || !r.open(*parsed, members))
        return std::nullopt;
    Backup b;
    size_t index = 0;
    for (const KindOps* kind : all_kind_ops())
        for (const BackupMember& member : kind->backup)
            if (!member.read(r.field(index++, member.name), b))
                return std::nullopt;
    return b;
}

Backup load_backup() {
    const std::string path = backup_path();
    // No file means nothing was recorded yet, so there is nothing to set aside.
    if (!is_file(path))
        return Backup{};
    std::optional<std::string> text = read_file(path);
    if (text)
        if (std::optional<Backup> backup = backup_from_json(*text))
            return *backup;
    // Reached both when the file could not be read and when its text was rejected.
    move_file_replacing(path, aside_path(data_folder()), true);
    return Backup{};
}

Status save_backup(const Backup& backup) {
    const std::string folder = data_folder();
    create_directories(folder);  // a folder that cannot be made shows in the write below
    // The temporary file sits in the same folder as its target, so the move stays on one volume
    // and does not become a copy.
    const std::string tmp = join_path(folder, "backup.tmp");
    // Returning before the move is what keeps the previous backup.json in place when the write
    // fails.
    if (Status written = write_file_saying_why(tmp, backup_to_json(backup), true); !written.ok())
        return written;
    return move_file_saying_why(tmp, join_path(folder, "backup.json"), true);
}
