// Windows Defender exclusions for the game folder and Easy Anti-Cheat (defender_exclusion).
#include "tweaks/kinds/defender_exclusion_kind.h"
#include "tweaks/kinds/kind_helpers.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/records/backup_values.h"

#include "commands/tool_calls.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "text/ascii.h"
#include "text/unicode.h"
#include "tweaks/kinds/kind_texts.h"
#include "tweaks/records/backup_file.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// Defender records a folder only once Windows has taken it. When that record cannot be saved, the
// folders this apply added are removed again, so that none stays excluded without a record.
Step take_back_exclusions(Backup& backup, size_t added_before, Step refused) {
    // Works back from the newest entry to the count taken when apply began. With one folder
    // recorded before and three now, two are removed and the older one stays.
    while (backup.defender_added.size() > added_before) {
        const std::string folder = backup.defender_added.back();
        Result<std::string> removed = run_defender_ps("Remove-MpPreference -ExclusionPath " + powershell_quoted(folder));
        // A folder that could not be removed stays in the record, since it may still be excluded.
        // This error then replaces `refused` as the one reported.
        if (!removed.ok())
            return fail(removed.error());
        backup.defender_added.pop_back();
    }
    // Even a complete clean-up reports the failure that led here, as the tweak was not applied.
    return refused;
}

Step apply(const Tweak&, Backup& backup, const std::optional<std::string>& game_folder) {
    if (!game_folder)
        return fail(GAME_NOT_FOUND);
    // Read once, before the loop. A folder found in this list is neither added nor recorded, so a
    // revert leaves alone the exclusions the user already had.
    const std::vector<std::string> existing = current_exclusions();
    // Marks where this call's entries begin; those of an earlier apply must outlive a failure in
    // this one.
    const size_t added_before = backup.defender_added.size();
    for (const std::string& folder : defender_folders(*game_folder)) {
        bool present = false;
        for (const std::string& entry : existing)
            present = present || same_exclusion(folder, entry);
        if (present)
            continue;
        // Recorded before Windows is asked: a program ended right after Defender took the folder
        // would otherwise leave an exclusion that no revert knows of. Removing an exclusion that
        // was never added changes nothing.
        backup.defender_added.push_back(folder);
        if (Step kept = keep_old_values(backup); !kept.ok())
            return take_back_exclusions(backup, added_before, kept);
        Result<std::string> added = run_defender_ps("Add-MpPreference -ExclusionPath " + powershell_quoted(folder));
        if (!added.ok()) {
            // Only the refused folder leaves the record. Folders added earlier in this loop stay
            // both excluded and recorded, for revert to remove. The file already names the refused
            // folder, so it is saved again; if that save fails, PowerShell's error is still the
            // one to report, and the extra entry costs only a removal that changes nothing.
            backup.defender_added.pop_back();
            (void)save_backup(backup);
            return fail(added.error());
        }
    }
    return Status::success();
}

Status preview(const Tweak&, Backup&, const std::optional<std::string>& game_folder, PreviewPc& pc) {
    if (!game_folder)
        return Status::failure(GAME_NOT_FOUND);
    // The same folders and the same comparison as in apply, so a folder that is already excluded
    // gives no planned change.
    const std::vector<std::string> existing = current_exclusions();
    for (const std::string& folder : defender_folders(*game_folder)) {
        bool present = false;
        for (const std::string& entry : existing)
            present = present || same_exclusion(folder, entry);
        if (!present)
            pc.note(PlannedChange{"Excluded from Defender scans: " + folder, "no", "yes"});
    }
    return Status::success();
}

// Works from the record alone and ignores the game folder, so it also removes the exclusions of a
// folder the game has since left. Each entry goes only after its removal succeeded: if the second
// of three fails, the second and third stay recorded. With no entries it succeeds without running
// PowerShell.
Step revert(const Tweak&, Backup& backup, const std::optional<std::string>&) {
    while (!backup.defender_added.empty()) {
        const std::string folder = backup.defender_added.front();
        Result<std::string> removed = run_defender_ps("Remove-MpPreference -ExclusionPath " + powershell_quoted(folder));
        if (!removed.ok())
            return fail(removed.error());
        backup.defender_added.erase(backup.defender_added.begin());
    }
    return Status::success();
}

bool active(const Tweak&, const DetectionContext& context) {
    if (!context.game_folder)
        return false;
    // A scan that has already read the exclusions passes them in the context, which spares a
    // possible PowerShell run here.
    const std::vector<std::string> present = context.exclusions ? *context.exclusions : current_exclusions();
    // current_exclusions also returns an empty list when PowerShell fails, so exclusions that
    // cannot be read count as not active.
    if (present.empty())
        return false;
    // Every folder must be listed, and the set is worked out anew each time: if an Easy Anti-Cheat
    // folder appears after the apply, the tweak reads as not active until that folder is excluded
    // too.
    for (const std::string& needed : defender_folders(*context.game_folder)) {
        bool found = false;
        for (const std::string& entry : present)
            found = found || same_exclusion(needed, entry);
        if (!found)
            return false;
    }
    return true;
}

std::vector<std::string> details(const Tweak&, const std::optional<std::string>& game_folder,
                                 const ScanReadings& last_scan) {
    if (!game_folder)
        return {"Defender exclusions for the game folder: the game was not found yet"};
    std::vector<std::string> lines;
    for (const std::string& folder : defender_folders(*game_folder)) {
        // Three answers are kept apart: "not read" when the last scan has no list, "not listed"
        // when it has one without this folder, and "listed". Only the scan's readings are used, so
        // building these lines starts no PowerShell.
        std::string listed = "not read";
        if (last_scan.exclusions) {
            listed = "not listed";
            for (const std::string& entry : *last_scan.exclusions)
                if (same_exclusion(folder, entry))
                    listed = "listed";
        }
        lines.push_back("Defender exclusion " + folder + ": " + listed + " at the last scan");
    }
    return lines;
}

bool recorded(const Backup& backup, const std::string& id) {
    return id == tweak_id::DEFENDER_EXCLUSION && !backup.defender_added.empty();
}

// Its part of backup.json.
bool read_text_list(const json& j, std::vector<std::string>& out) {
    if (j.is_null())
        return true;
    if (!j.is_array())
        return false;
    for (const json& item : j) {
        if (!item.is_string())
            return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

ordered_json write_defender_added(const Backup& b) {
    ordered_json defender = ordered_json::array();
    for (const std::string& folder : b.defender_added)
        defender.push_back(folder);
    return defender;
}

bool read_defender_added(const json& j, Backup& b) {
    return read_text_list(j, b.defender_added);
}

}  // namespace

bool same_exclusion(std::string a, std::string b) {
    // The parameters are copies, so trimming leaves the caller's texts alone. A drive root loses
    // its backslash on both sides, so "D:\" and "d:" still match.
    while (!a.empty() && a.back() == '\\')
        a.pop_back();
    while (!b.empty() && b.back() == '\\')
        b.pop_back();
    return ascii_equal_ignoring_case(a, b);
}

std::vector<std::string> defender_folders(const std::string& game_folder) {
    // The game folder goes in unchecked, so the list is never empty; the two others are added only
    // if they exist, giving one to three entries.
    std::vector<std::string> folders = {game_folder};
    const std::string program_files =
        environment_variable("ProgramFiles(x86)").value_or("C:\\Program Files (x86)");
    for (const char* eac : {"EasyAntiCheat_EOS", "EasyAntiCheat"}) {
        const std::string folder = program_files + "\\" + eac;
        if (is_directory(folder))
            folders.push_back(folder);
    }
    return folders;
}

std::vector<std::string> current_exclusions() {
    std::vector<std::string> exclusions;
    // Here each excluded path is the name of a registry value; the data beside it is not used.
    for (const auto& [name, value] : list_values(RegRoot::HKLM, "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths"))
        exclusions.push_back(name);
    if (!exclusions.empty())
        return exclusions;
    // Joined with newlines so that each path comes back on its own line, which the loop below
    // splits again.
    Result<std::string> listed = run_defender_ps("(Get-MpPreference).ExclusionPath -join \"`n\"");
    if (!listed.ok())
        return exclusions;
    const std::string& text = listed.value();
    size_t start = 0;
    // The `<=` lets a last line without a newline be read. For "A\nB", of size 3, the lines start
    // at 0 and 2; then `end` is 3 and `start` becomes 4, which ends the loop. An empty text gives
    // one empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim_text(text.substr(start, end - start));
        // A line beginning with "N/A" is a notice in place of the list, not a path, and must not
        // be taken for an exclusion.
        if (!line.empty() && line.compare(0, 3, "N/A") != 0)
            exclusions.push_back(line);
        start = end + 1;
    }
    return exclusions;
}

std::string powershell_quoted(const std::string& text) {
    // The typographic quotes are spelled as their UTF-8 bytes, three each, so they are matched and
    // copied as whole sequences and not byte by byte.
    static const char* const QUOTES[] = {"'", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A", "\xE2\x80\x9B"};
    std::string out = "'";
    // `i` moves inside the body, by one byte for plain text or by the length of the quote found.
    // The folder name O'Neil becomes 'O''Neil', which PowerShell reads back as O'Neil.
    for (size_t i = 0; i < text.size();) {
        size_t matched = 0;
        for (const char* quote : QUOTES) {
            const size_t n = std::char_traits<char>::length(quote);
            if (text.compare(i, n, quote) == 0) {
                matched = n;
                break;
            }
        }
        if (matched) {
            out.append(text, i, matched);
            out.append(text, i, matched);  // doubled: a literal quote inside the string
            i += matched;
        } else {
            out += text[i++];
        }
    }
    return out + "'";
}

const KindOps& defender_exclusion_kind() {
    static const KindOps ops = [] {
        KindOps kind{apply, revert, active, details, recorded, {{"defender_added", write_defender_added, read_defender_added}}};
        kind.reads_exclusions = true;
        kind.preview = preview;
        kind.needs_game_folder = true;
        return kind;
    }();
    return ops;
}
