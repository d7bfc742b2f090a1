/*
 * Builds the cleaner's table from the environment of the running process. Base folders are looked
 * up first, the folder lists are derived from them, and then each category is added in the order
 * the user sees. An unknown base removes its folders but not the category, which stays in the
 * table with whatever folders are left.
 */
#include "clean/categories.h"

#include "clean/folder_access.h"
#include "platform/environment.h"
#include "platform/paths.h"

namespace {

// The variable's value, or nothing when it is unset or empty.
std::optional<std::string> base_folder(const char* variable) {
    // An empty value is treated like a missing one, because joining it with a relative path would
    // not give an absolute folder.
    std::optional<std::string> value = environment_variable(variable);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

// Folders under one base; none at all when the base is unknown.
void add_under(std::vector<std::string>& folders, const std::optional<std::string>& base,
               std::initializer_list<const char*> relatives) {
    // An unknown base leaves the list as it was, so several calls can fill one list from different
    // bases.
    if (!base)
        return;
    for (const char* relative : relatives)
        folders.push_back(join_path(*base, relative));
}

// Sets every field of a category in one call. Strings and lists are taken by value and moved in,
// so callers may pass temporaries or keep their own copy.
CleanCategory folders_category(std::string id, std::string title, std::vector<std::string> folders,
                               std::uint64_t min_age_days, std::optional<std::vector<std::string>> patterns,
                               bool recursive, bool selected, std::string description) {
    CleanCategory c;
    c.kind = CleanKind::Folders;
    c.folders = std::move(folders);
    c.min_age_days = min_age_days;
    c.name_patterns = std::move(patterns);
    c.recursive = recursive;
    c.id = std::move(id);
    c.title = std::move(title);
    c.description = std::move(description);
    c.selected_by_default = selected;
    return c;
}

// A category that one of Windows' own commands cleans. It starts as a folder category without
// folders or file rules, selected by default, and only then gets its real kind.
CleanCategory tool_category(CleanKind kind, std::string id, std::string title, std::string description) {
    CleanCategory c = folders_category(std::move(id), std::move(title), {}, 0, std::nullopt, false, true,
                                       std::move(description));
    c.kind = kind;
    return c;
}

}  // namespace

// Unlike the other bases this one always has a value, so the folders under it are never left out.
std::string system_root() {
    return base_folder("SystemRoot").value_or("C:\\Windows");
}

// Works on the root it is given and reads no environment itself.
std::string delivery_cache_folder(const std::string& root) {
    return join_path(root, "ServiceProfiles\\NetworkService\\AppData\\Local\\Microsoft\\Windows\\DeliveryOptimization\\Cache");
}

std::vector<CleanCategory> build_clean_categories() {
    const std::string root = system_root();
    const std::optional<std::string> local = base_folder("LOCALAPPDATA");
    const std::optional<std::string> program_data = base_folder("ProgramData");
    std::optional<std::string> temp = user_temp_folder();
    // An empty path counts as no Temp folder, so it cannot end up in the list of folders to delete
    // from.
    if (temp && temp->empty())
        temp.reset();

    // These lists may stay empty. With LOCALAPPDATA unset, `thumbs` has no folder, and the error
    // reports keep only those under ProgramData.
    std::vector<std::string> user_temp, wer, thumbs, dumps;
    if (temp)
        user_temp.push_back(*temp);
    add_under(wer, program_data,
              {"Microsoft\\Windows\\WER\\ReportArchive", "Microsoft\\Windows\\WER\\ReportQueue",
               "Microsoft\\Windows\\WER\\Temp"});
    add_under(wer, local, {"Microsoft\\Windows\\WER\\ReportArchive", "Microsoft\\Windows\\WER\\ReportQueue"});
    add_under(thumbs, local, {"Microsoft\\Windows\\Explorer"});
    // Crash dumps come from two bases: small dumps and live kernel reports under the Windows
    // folder, app dumps under the user's local data.
    add_under(dumps, root, {"Minidump"});
    add_under(dumps, local, {"CrashDumps"});
    add_under(dumps, root, {"LiveKernelReports"});

    std::vector<CleanCategory> table;
    // The age of 1 day spares files that a running installer or app has only just written.
    table.push_back(folders_category(
        "user_temp", "Your temporary files", user_temp, 1, std::nullopt, true, true,
        "Leftovers from installers and apps in your Temp folder. Only files older than 1 day, files in use are "
        "skipped."));
    table.push_back(folders_category("win_temp", "Windows temporary files", {join_path(root, "Temp")}, 1,
                                     std::nullopt, true, true,
                                     "The Windows Temp folder. Only files older than 1 day, files in use are skipped."));
    // No folders are set here: the work is done by DISM, not by walking files.
    table.push_back(tool_category(
        CleanKind::ComponentCleanup, "win_update", "Old Windows Update files",
        "Removes update files that newer updates have replaced, with Microsoft's own tool (DISM component cleanup, "
        "same as Disk Cleanup's \"Windows Update Cleanup\"). Runs last and can take 5-30 minutes, progress is shown. "
        "Recent updates stay uninstallable. Closing Zintra Boost meanwhile is safe: Windows finishes it in the "
        "background."));
    table.push_back(tool_category(CleanKind::DeliveryCache, "delivery_opt", "Delivery Optimization cache",
                                  "Downloaded update pieces Windows keeps to share. Cleared with Microsoft's own "
                                  "command, Windows re-downloads anything it still needs."));
    // `tool_category` leaves the folders empty, so the cache is added to the entry just pushed.
    // This must stay directly behind that push, as `back()` means the newest entry.
    table.back().folders = {delivery_cache_folder(root)};  // measured only: Windows' command clears it
    table.push_back(folders_category("wer", "Error reports", wer, 0, std::nullopt, true, true,
                                     "Old Windows Error Reporting files (already sent or never needed)."));
    // Limited three ways: at least 7 days old, matching one of the two patterns, and directly in
    // the folder, since subfolders are not entered.
    table.push_back(folders_category("logs", "Old Windows log files", {join_path(root, "Logs\\CBS")}, 7,
                                     std::vector<std::string>{".log", ".cab"}, false, true,
                                     "Component servicing logs (CBS) older than 7 days. The current log is kept."));
    table.push_back(folders_category("thumbs", "Thumbnail cache", thumbs, 0, std::vector<std::string>{"thumbcache_"},
                                     false, true,
                                     "Picture and video previews in Explorer. Windows rebuilds them when you open a "
                                     "folder. Files Explorer is using are skipped."));
    // The one category that is not selected by default, because a dump may still be needed to find
    // the cause of a crash.
    table.push_back(folders_category("dumps", "Crash dumps", dumps, 0, std::nullopt, true, false,
                                     "Memory dumps from crashes and bluescreens. Keep them if you are still trying to "
                                     "find the cause of a crash."));
    return table;
}
