// English: the source of every text. Every id the program uses is here; the other languages
// translate these ids, and a text they lack is shown from here.
#include <iterator>

#include "i18n/language.h"

namespace {

// Ids are the lookup keys the translations share, so renaming one here means renaming it there. A
// name in braces is a placeholder and must keep its spelling. Texts that depend on a count come as
// a pair, "|one" and "|other", matching PluralRule::OneOther below; both are listed even where
// English reads the same, as in "tooltip.more". Long texts are adjacent literals joined without a
// gap, so the space belongs inside one of the pieces. catalog_characters walks these texts for
// every language, so a new character here adds a glyph to each language's font atlas.
const TextEntry ENTRIES[] = {
    // The top bar
    {"top.check_for_updates", "Check for updates"},
    {"top.checking", "Checking for updates..."},
    {"top.newest", "v{version} is the newest version (checks every 30 min)"},
    {"top.downloading", "Downloading update v{version}..."},
    {"top.ready_when_done", "v{version} is ready: restarting when the current job is done"},
    {"top.installed", "v{version} installed, restarting..."},
    {"top.check_failed", "Update check: {reason}"},
    {"top.updates_off", "Updates are off in this build"},
    {"top.updated", "Updated to v{version}: {note}"},
    {"top.ok", "OK"},
    {"top.admin_warning",
     "Not running as administrator: system-wide tweaks will fail. Right-click ZintraBoost.exe > Run as administrator."},
    {"top.restart_notice", "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview)."},
    {"top.language", "Language"},
    {"top.no_cjk_font",
     "Chinese needs a Chinese font from Windows (Microsoft YaHei, DengXian or SimSun), and none was found in the "
     "Fonts folder: showing English."},
    // The tabs
    {"tab.overview", "Overview"},
    {"tab.boost", "Boost"},
    {"tab.clean_up", "Clean up"},
    {"tab.the_finals", "THE FINALS"},
    {"tab.startup_apps", "Startup apps"},
    {"tab.history", "History"},
    // The footer
    {"footer.note", "Only Windows settings are changed. Your old values are saved in %APPDATA%\\ZintraBoost\\backup.json."},
    // Sizes
    {"size.kb", "{number} KB"},
    {"size.mb", "{number} MB"},
    {"size.gb", "{number} GB"},
    // The Overview
    {"overview.system_check", "System check"},
    {"overview.subtitle", "{windows}   |   first scan {date}   |   checked {seconds} s ago"},
    {"overview.tile.before", "already optimized"},
    {"overview.tile.before_note", "before Zintra Boost / by you"},
    {"overview.tile.by_us", "optimized by Zintra Boost"},
    {"overview.tile.by_us_note", "old values backed up"},
    {"overview.tile.waiting", "waiting for restart"},
    {"overview.tile.waiting_note", "already switched on"},
    {"overview.tile.open", "can be optimized"},
    {"overview.tile.open_note", "see below"},
    {"overview.bar", "{active} of {applicable} Windows gaming settings active"},
    {"overview.optimize_rest", "Optimize the rest ({count})"},
    {"overview.optimize_rest_note",
     "\"Optimize the rest\" only touches settings that are really off. Anything already active or waiting for a "
     "restart is left alone, so you never restart for nothing."},
    {"overview.group.waiting", "Waiting for restart"},
    {"overview.group.open", "Can be optimized"},
    {"overview.group.before", "Already optimized before Zintra Boost"},
    {"overview.group.by_us", "Optimized by Zintra Boost"},
    {"overview.group.unavailable", "Not available on this PC"},
    {"overview.group_heading", "{group} ({count})"},
    {"overview.optional", "Optional"},
    {"overview.scan_again", "Scan again"},
    {"overview.pc_checks", "PC checks"},
    {"overview.read_only", "Read only: these are checked, never changed."},
    {"overview.finals_ready", "THE FINALS ready?"},
    {"overview.manage_startup", "Manage startup apps"},
    // Switched back since the program switched them on
    {"switched_back.changed|one",
     "{count} of your settings was changed back since Zintra Boost switched it on (a Windows update often does "
     "this): {titles}."},
    {"switched_back.changed|other",
     "{count} of your settings were changed back since Zintra Boost switched them on (a Windows update often does "
     "this): {titles}."},
    {"switched_back.failed|one", "{count} setting could not be switched on last time: {titles}."},
    {"switched_back.failed|other", "{count} settings could not be switched on last time: {titles}."},
    {"switched_back.on_day", "{title} (switched on {day})"},
    {"switched_back.switch_on_again", "Switch them on again"},
    // The Boost tab
    {"boost.note",
     "Make a restore point first if you want an extra safety net. Every switch can be turned back off to restore "
     "your exact old value."},
    {"boost.all_on", "All recommended tweaks are on"},
    {"boost.apply_all", "Apply all recommended ({count})"},
    {"boost.create_restore_point", "Create restore point"},
    {"boost.creating_restore_point", "Creating restore point..."},
    {"boost.revert_everything", "Revert everything"},
    {"boost.restart", "Restart"},
    {"boost.recommended", "Recommended"},
    {"boost.switching_on", "Switching on..."},
    {"boost.switching_off", "Switching back to your original setting..."},
    {"preview.what_will_change", "What will change"},
    {"preview.reading", "Reading what the buttons would change..."},
    {"preview.nothing", "Nothing: every recommended tweak is on."},
    {"preview.nothing_to_write", "nothing to write: each setting already holds its value"},
    {"preview.will_fail", "will not be switched on: {reason}"},
    {"tooltip.more|one", "and {count} more"},
    {"tooltip.more|other", "and {count} more"},
    // A settings file
    {"settings.title", "Settings from {path}"},
    {"settings.list", "{heading} ({count})"},
    {"settings.switched_on", "Will be switched on"},
    {"settings.already_on", "Already on"},
    {"settings.cannot", "Cannot be applied here"},
    {"settings.switched_back", "Will be switched back to your original setting"},
    {"settings.startup_off", "Startup apps that will no longer start with Windows"},
    {"settings.startup_missing", "Startup apps not on this PC"},
    {"settings.cleaned", "Clean up categories that will be cleaned"},
    {"settings.sets_nothing", "The file sets no tweak and no startup app."},
    {"settings.apply", "Apply these settings"},
    {"settings.already_match", "This PC already has these settings"},
    {"settings.cancel", "Cancel"},
    {"settings.save", "Save these settings..."},
    {"settings.open", "Open settings..."},
    // The Clean up tab
    {"cleanup.title", "Clean up"},
    {"cleanup.intro",
     "Only junk that Windows itself would also throw away. Files in use are skipped and nothing personal is touched."},
    {"cleanup.never_touched",
     "Never touched: shader caches (deleting them causes stutter in games while they rebuild), Recycle Bin, "
     "Downloads, Windows.old, Prefetch."},
    {"cleanup.confirm", "Delete the selected files now? This can't be undone."},
    {"cleanup.yes", "Yes, clean"},
    {"cleanup.cancel", "Cancel"},
    {"cleanup.measure_again", "Measure again"},
    {"cleanup.open_storage", "Open Windows Storage settings"},
    {"cleanup.slow_on_purpose",
     "This one is slow on purpose (Windows checks every update). You can keep using your PC; closing Zintra Boost is "
     "safe too."},
    {"cleanup.cleaning", "Cleaning: {step}"},
    {"cleanup.measuring", "measuring..."},
    {"cleanup.measured_by_windows", "size measured by Windows while cleaning"},
    {"cleanup.size_files|one", "{size} ({count} files)"},
    {"cleanup.size_files|other", "{size} ({count} files)"},
    {"cleanup.clean_selected", "Clean selected ({size} + Windows Update)"},
    {"cleanup.freed", "Freed {size}"},
    {"cleanup.in_use|one", "{line}, {count} files in use were left alone"},
    {"cleanup.in_use|other", "{line}, {count} files in use were left alone"},
    {"cleanup.drive", "Windows drive {letter}: {free} GB free of {total} GB"},
    // THE FINALS tab
    {"finals.on", "ON"},
    {"finals.off", "OFF"},
    {"finals.not_supported", "NOT SUPPORTED"},
    {"finals.game_files", "Game files used for the GPU and priority settings: {files}"},
    {"finals.found", "Found: {folder}"},
    {"finals.not_found", "THE FINALS was not found automatically. Paste the game folder (or any exe in it):"},
    {"finals.paste", "Paste"},
    {"finals.use_this", "Use this"},
    {"finals.search_again", "Search again"},
    {"finals.check_again", "Check again"},
    {"finals.open_core_isolation", "Open Core isolation settings"},
    {"finals.game_location", "Game location"},
    {"finals.no_user_name",
     "No Windows user name needed: the app reads Steam's own library list, the Windows uninstall entry and common "
     "folders on every drive."},
    {"finals.anti_cheat", "Anti-cheat requirements"},
    {"finals.secure_boot", "Secure Boot can only be switched on in your BIOS/UEFI. Zintra Boost never touches the BIOS."},
    {"finals.left_out", "Left out on purpose"},
    {"finals.good_to_know", "Good to know"},
    {"finals.close_it",
     "Zintra Boost only changes Windows settings. It does not need to stay open while you play, so close it before "
     "starting the game."},
    {"finals.overlays",
     "Embark's rules list \"custom overlays\" and overclocking software among third-party tools that can be flagged. "
     "Close those before playing THE FINALS."},
    {"finals.skip.vbs", "Memory Integrity / VBS off"},
    {"finals.skip.vbs_why", "the most common \"FPS tweak\", but THE FINALS requires it ON"},
    {"finals.skip.vmp", "Virtual Machine Platform off"},
    {"finals.skip.vmp_why", "part of Core isolation, which THE FINALS requires"},
    {"finals.skip.priority", "High / Realtime priority, CPU affinity tools"},
    {"finals.skip.priority_why",
     "can starve audio, voice chat and input; tools that change the running game are blocked by the anti-cheat. Only "
     "the gentle \"above normal\" option is offered (Boost tab, optional)"},
    {"finals.skip.boot", "bcdedit / HPET / timer resolution tweaks"},
    {"finals.skip.boot_why",
     "change boot settings the new anti-cheat checks (Elytra needs kernel debugging off and driver signing on), no "
     "reliable gain"},
    {"finals.skip.network", "Nagle / TCP tweaks, NetworkThrottlingIndex"},
    {"finals.skip.network_why", "THE FINALS uses UDP, these do nothing for it"},
    {"finals.skip.debloat", "Debloat, services off, Defender off"},
    {"finals.skip.debloat_why", "risky, can break Windows Update or the anti-cheat, no proven FPS gain"},
    {"finals.skip.inspector", "NVIDIA Profile Inspector tweaks"},
    {"finals.skip.inspector_why", "explicitly banned while playing THE FINALS"},
    // The Startup apps tab
    {"startup.note",
     "Apps that start with Windows and run in the background while you play. Switching one off works exactly like "
     "Task Manager: nothing is deleted."},
    {"startup.refresh", "Refresh"},
    {"startup.keep_drivers", "Keep drivers and audio tools (e.g. Realtek, NVIDIA, AMD, your mouse software) on."},
    {"startup.none", "No startup apps found."},
    // The History tab
    {"history.all", "All changes"},
    {"history.copy", "Copy as text"},
    {"history.empty", "No changes yet. Every change Zintra Boost makes to Windows is listed here."},
    {"history.header", "Every change Zintra Boost made, newest first, from the window and the command line."},
};

}  // namespace

// The extern gives this const object external linkage; without it, it would be private to its
// file, as ENTRIES is. Values are matched to members by position, so their order is fixed. The tag
// "en" is what a Windows tag such as "en-US" is reduced to, and what remember_language stores, so
// changing it would leave a remembered pick unmatched. The false says that no CJK font is needed:
// English is what the window falls back to when that font is absent. std::size takes the count
// from the table, so a new entry needs no change here.
extern const LanguageFile LANGUAGE_EN = {
    "en", "English", PluralRule::OneOther, '.', DateOrder::YearMonthDay, '-', false, ENTRIES, std::size(ENTRIES),
};
