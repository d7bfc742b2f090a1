#pragma once
// The simulated PC that the native tests link in place of the Windows layer. Tests set its state
// through these functions; reset() brings back a freshly booted, elevated PC.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <map>

#include "commands/commands.h"
#include "entry/event_log.h"
#include "platform/file_failure.h"
#include "platform/high_contrast.h"
#include "powercfg/powercfg_model.h"
#include "powershell/powershell_model.h"
#include "platform/environment.h"
#include "reg/registry.h"
#include "sysfacts/display_modes.h"
#include "sysfacts/machine.h"
#include "tweaks/windows_settings.h"
#include "updater/https_client.h"

namespace sim {

void reset();

// Each simulated part's own reset (reset() calls them all).
void reset_clock();
void reset_process_info();
void reset_environment();
void reset_windows_settings();
void reset_power_overlay();
void reset_startup_system();
void reset_console();
void reset_event_log();
void reset_file_dialogs();
void reset_instance_mutexes();

// The single-instance mutexes (entry/single_instance.h). Another instance owns `name` and releases
// it `freed_after` from now (never without one). A wait on it moves the simulated clock on by as
// long as it waited, and ends at once when the mutex is free.
void hold_instance_mutex(const std::string& name, std::optional<std::chrono::milliseconds> freed_after);
// Whether someone owns the mutex now (another instance, or this one's lock while it lives).
bool instance_mutex_held(const std::string& name);

// What the Open and Save As dialogs answer (a path, or nothing: cancelled), and which were shown
// ("open", "save {suggested name}").
void set_file_dialog_answer(std::optional<std::string> path);
std::vector<std::string> file_dialogs_shown();

// What a run without a window printed to its console, line by line.
std::vector<std::string> console_lines();

// The events written to the Application log (entry/event_log.h), oldest first; with an error, the
// log refuses every event with that text.
std::vector<LogEvent> logged_events();
void refuse_log_events(std::optional<std::string> error);

// Makes the n-th change to Windows from now on fail (registry writes and deletes, powercfg changes,
// PowerShell runs, power mode and SystemParametersInfo writes), counting from 1; 0 turns it off.
void fail_change_number(int n);
// Whether the change chosen by fail_change_number came and was refused.
bool chosen_change_failed();
// Called by the simulated Windows layer before each change: true when this one must fail.
bool change_fails();
// How many changes were made since the last reset.
int changes_made();
// While one lives on a thread, what a simulated tool changes there is part of the tool's own run
// (one change in all) and is neither counted nor failed.
class ToolRunScope {
public:
    ToolRunScope();
    ~ToolRunScope();
    ToolRunScope(const ToolRunScope&) = delete;
    ToolRunScope& operator=(const ToolRunScope&) = delete;
};

// The lasting state: what a PC keeps when the program is killed (registry, files and folders, power
// plans, power mode, the SystemParametersInfo settings). A crash test keeps it in a file by
// installing an observer, which is told of every change to it right after the change, with a short
// description; each change is one step that a kill cannot split, as a Windows setting change is,
// except that a file write is then told as several steps (create or truncate, then its parts), as a
// kill can cut a real write short. Without an observer nothing else differs.
void set_change_observer(std::function<void(const std::string& what)> observer);
// Called by the simulated parts after each lasting change (nothing inside a tool's own run: the
// tool's start is told once when it ends).
void note_change(const std::string& what);
bool changes_observed();
std::string lasting_state();
bool restore_lasting_state(const std::string& text);  // false: the text is not a lasting state
// Each part's share of it.
std::string registry_state();
bool restore_registry_state(const std::string& text);
std::string disks_state();
bool restore_disks_state(const std::string& text);
std::string power_overlay_state();
bool restore_power_overlay_state(const std::string& text);
std::string windows_settings_state();
bool restore_windows_settings_state(const std::string& text);

void set_clock(double seconds);
void advance_clock(double seconds);
// The system clock in whole seconds since 1970 (negative: set before 1970).
void set_unix_time(std::int64_t seconds);
// pause_seconds returns at once after moving both clocks on; then it calls this hook (if any) on
// the pausing thread with the pause's length, so that a test can act between pauses.
void set_pause_hook(std::function<void(double)> hook);
std::vector<double> pauses();  // every pause since the last reset, in order

// The program's threads: while refused, every start of a background thread fails, as when the
// system has none to give.
void refuse_threads(bool refuse);

void set_admin(bool admin);
// The account the simulated process runs as (a signed-in user at boot; LOCAL_SYSTEM_SID for the
// system account).
void set_process_user_sid(std::optional<std::string> sid);
void set_executable_path(std::optional<std::filesystem::path> path);

// Registry. Values are stored as Windows stores them: a type and raw bytes.
struct RawValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};
void reset_registry();
void set_raw_value(RegRoot root, const std::string& path, const std::string& name, std::uint32_t type,
                   std::vector<std::uint8_t> data);
std::optional<RawValue> raw_value(RegRoot root, const std::string& path, const std::string& name);
bool key_exists(RegRoot root, const std::string& path);
// Every value as the program reads it, keyed "ROOT\\path|name" in lower case, but for where Windows
// keeps the power plans: those are what powercfg_state() says.
std::map<std::string, RegValue> registry_snapshot();
void deny_key_writes(RegRoot root, const std::string& path);                     // creating or opening fails
void fail_key_sets(RegRoot root, const std::string& path, unsigned long code);    // RegSetValueEx fails
void fail_key_deletes(RegRoot root, const std::string& path, unsigned long code); // RegDeleteValue fails
// UTF-16LE bytes of a text, optionally with its terminating NUL.
std::vector<std::uint8_t> utf16_bytes(const std::string& text, bool with_terminator);

// Console tools. powercfg and PowerShell answer from the shared tool models unless a test installs
// its own handler; every other tool is "program not found" until a test installs one.
using Tool = std::function<CommandOutput(const std::vector<std::string>& args)>;
struct ToolCall {
    std::string program;
    std::vector<std::string> args;
};
// A tool read while it runs: it hands its standard output to `write` piece by piece (each piece
// reaches the program in chunks of at most the chunk size it asked for) and returns its exit code.
using StreamingTool = std::function<std::uint32_t(const std::vector<std::string>& args,
                                                  const std::function<void(std::string_view)>& write)>;
void reset_tools();
std::string tool_path(const std::string& program);  // where the simulated system folder keeps a tool
void set_tool(const std::string& name, Tool tool);  // an empty handler makes the tool missing
void set_streaming_tool(const std::string& name, StreamingTool tool);
// Runs before every tool start, on the starting thread: a slow or held-up tool.
void set_before_tool_run(std::function<void()> hook);
std::vector<ToolCall> tool_calls();
void clear_tool_calls();
std::vector<std::string> opened_targets();  // what shell_open was asked to open
PowercfgState powercfg_state();
// Also changes what the registry holds of the plans where the state differs.
void set_powercfg_state(PowercfgState state);
// Runs a test's own copy of the powercfg model as the simulated powercfg runs its model: what a
// call changes is changed where Windows keeps the plans in the registry too.
CommandOutput run_powercfg_model(PowercfgModel& model, const std::vector<std::string>& args);
// Writes all of the plans into the registry, as Windows keeps them: a PC whose every power question
// the registry answers. (A reset PC's registry holds none of them; a changed plan has its changes.)
void keep_power_plans_in_registry();
void set_powershell_config(PowershellConfig config);

// The power mode overlay.
void set_overlay_support(bool supported);
std::string current_overlay();

// Disks: files and folders under Windows paths ("C:\\Games\\..."), letter case ignored.
void reset_disks();
void add_file(const std::string& path, const std::string& bytes = "");  // parents appear too
void add_folder(const std::string& path);
std::optional<std::string> file_content(const std::string& path);
std::vector<std::string> files_in(const std::string& folder);  // names, lower-cased
void make_read_only(const std::string& path);                 // a file: writes and moves onto it fail;
                                                               // a folder: no file in it is created, replaced or moved
void lock_file(const std::string& path);                      // another program holds it open: writes and moves fail
// A write that needs more than `bytes` stops part-way with `full_code`: Windows gives either of its
// two "disk full" errors, depending on the file system and the call.
void set_free_disk_bytes(std::optional<std::uint64_t> bytes, std::uint32_t full_code = FILE_ERROR_DISK_FULL);
int durable_writes();                                          // writes flushed to disk so far

// The cleaner's folder walks run on real folders of this machine (symbolic links stand in for
// Windows' links and junctions). These change how they behave.
void reset_folder_access();
void set_file_in_use(const std::string& path, bool in_use);  // deleting it fails, as for an open file
// Called with the entry's name just before the walk opens it: a test may swap the entry then.
void before_walk_open(std::function<void(const std::string& name)> hook);
void set_user_temp_folder(std::optional<std::string> path);  // what GetTempPath reports
std::int64_t unix_seconds_to_ticks(std::int64_t seconds);

// Environment variables (none at boot) and the local clock.
void set_environment(const std::string& name, std::optional<std::string> value);
void set_local_time(LocalTime time);

// SystemParametersInfo and the display kernel interface. At boot: no hot keys, animations on,
// no adapter information (the registry decides HAGS).
void set_access_flags(std::optional<AccessFlags> flags);
void set_animation_switches(std::optional<AnimationSwitches> switches);
void set_gpu_scheduling(std::optional<GpuScheduling> gpu);
void refuse_settings_writes(bool refuse);  // SystemParametersInfo writes fail
std::array<int, 3> mouse_parameters();     // the last thresholds and speed handed to Windows

// The network as the updater sees it: answers by address (the query is ignored when matching);
// an address nobody serves gets no answer. At boot nothing is served.
struct SimAnswer {
    int status = 200;
    std::string body;
    std::string location;
    std::string error;  // not empty: no answer at all, https_get fails with this text
    double seconds = 0.0;  // how long the answer takes (the clock moves on by this much)
};
void reset_network();
void serve(const std::string& address, SimAnswer answer);
std::vector<HttpsRequest> https_requests();  // every request since the reset, in order

// Starting programs and ending the process (the updater's restart).
struct ProgramStart {
    std::string exe;
    std::string argument;
};
void reset_processes();
void refuse_program_starts(bool refuse);
std::vector<ProgramStart> started_programs();
std::optional<int> process_end_code();  // set once end_process_now was called

// The debug output: the updater's lines and the status lines, each without its prefix.
void reset_debug_output();
std::vector<std::string> update_trace();
std::vector<std::string> status_trace();

// The main monitor. At boot: 1920x1080 at 60 Hz, one mode.
void reset_display();
void set_display(std::optional<DisplayMode> current, std::vector<DisplayMode> modes);
int display_mode_queries();  // mode-list queries since the last reset

// The machine. At boot: 8 threads, plugged in without a battery, 16 GiB, C: 200 of 500 GiB free.
void reset_machine();
void set_logical_processors(std::uint32_t count);
void set_power_status(std::optional<PowerStatus> status);
void set_installed_memory(std::optional<std::uint64_t> bytes);
void set_disk(char letter, std::optional<DiskBytes> bytes);  // nothing: the drive cannot be queried

// The kernel's code-integrity options (at boot 0x1: no HVCI, no test signing) and debugger state
// (at boot off); nothing: the query fails.
void reset_kernel();
void set_code_integrity(std::optional<std::uint32_t> options);
void set_kernel_debugger(std::optional<bool> enabled);

// Waits until every thread started through the thread seam has ended, at most `seconds`; false
// when one still runs. A test program calls it before it ends, so that no job of a test reads the
// simulated PC while the program's statics are destroyed.
bool wait_for_threads(double seconds);

// The user's preferred UI languages, most preferred first (at boot: en-US).
void set_ui_languages(std::vector<std::string> tags);

// Windows' high-contrast mode: its theme's colours while on (at boot: off).
void set_high_contrast(std::optional<SystemColours> colours);

// The clipboard's Unicode text (at boot: none).
void set_clipboard(std::optional<std::u16string> units);
// Folder listings and the system clock of the startup items. At boot no folder can be listed and
// the clock reads 15 December 2026, 09:30 UTC. `names` in listing order; nothing makes the folder
// unreadable.
void set_folder_entries(const std::string& folder, std::optional<std::vector<std::string>> names);
void set_system_filetime(std::uint64_t filetime);  // 100-nanosecond intervals since 1601 (UTC)

}  // namespace sim
