/*
 * Ties the separate simulations into one PC: it resets them together, counts the changes made to
 * Windows and can refuse a chosen one. Simulated calls ask change_fails() before a change and call
 * note_change() after it, while a ToolRunScope hides the writes that belong to a tool's own run.
 * The lasting state can be saved as text and restored, part by part in a fixed order.
 */
#include "sim/sim_pc.h"

#include <mutex>

#include "sim/state_codec.h"

namespace {

struct SimPc {
    int changes = 0;
    // A position in the running count of changes, or 0 for no failure.
    int fail_at = 0;
    bool failed = false;  // the chosen change came and was refused
};

std::mutex pc_mutex;
SimPc pc;
// Kept apart from the rest: reset() leaves it, so that a crash test can set up its PC with reset().
std::function<void(const std::string&)> change_observer;

}  // namespace

namespace sim {

void reset() {
    {
        std::lock_guard<std::mutex> lock(pc_mutex);
        pc = SimPc{};
    }
    reset_clock();
    refuse_threads(false);
    reset_process_info();
    reset_environment();
    reset_windows_settings();
    reset_registry();
    reset_tools();
    reset_power_overlay();
    reset_disks();
    reset_display();
    reset_machine();
    reset_kernel();
    set_clipboard(std::nullopt);
    set_high_contrast(std::nullopt);
    set_ui_languages({"en-US"});
    reset_folder_access();
    reset_startup_system();
    reset_network();
    reset_processes();
    reset_debug_output();
    reset_console();
    reset_event_log();
    reset_file_dialogs();
    reset_instance_mutexes();
}

void fail_change_number(int n) {
    std::lock_guard<std::mutex> lock(pc_mutex);
    // With 3 changes already counted, n = 2 gives 5, so the second change from now is refused.
    pc.fail_at = n == 0 ? 0 : pc.changes + n;
    pc.failed = false;
}

bool chosen_change_failed() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.failed;
}

// A depth rather than a flag, so scopes can nest; per thread, so other threads' changes still
// count.
thread_local int tool_run_depth = 0;

ToolRunScope::ToolRunScope() {
    tool_run_depth++;
}

ToolRunScope::~ToolRunScope() {
    tool_run_depth--;
}

bool change_fails() {
    if (tool_run_depth > 0)
        return false;
    std::lock_guard<std::mutex> lock(pc_mutex);
    // Counting goes on past fail_at, so just one change is refused.
    pc.changes++;
    if (pc.fail_at == 0 || pc.changes != pc.fail_at)
        return false;
    pc.failed = true;
    return true;
}

int changes_made() {
    std::lock_guard<std::mutex> lock(pc_mutex);
    return pc.changes;
}

// The observer is set while no other thread runs the simulated PC (before a crash test's run).
void set_change_observer(std::function<void(const std::string& what)> observer) {
    change_observer = std::move(observer);
}

bool changes_observed() {
    return static_cast<bool>(change_observer);
}

void note_change(const std::string& what) {
    if (change_observer && tool_run_depth == 0)
        change_observer(what);
}

std::string lasting_state() {
    StateWriter out;
    out.bytes(registry_state());
    out.bytes(disks_state());
    out.bytes(PowercfgModel::save(powercfg_state()));
    out.bytes(power_overlay_state());
    out.bytes(windows_settings_state());
    return out.text();
}

bool restore_lasting_state(const std::string& text) {
    StateReader in(text);
    const std::optional<std::string> registry = in.bytes();
    const std::optional<std::string> disks = in.bytes();
    const std::optional<std::string> powercfg = in.bytes();
    const std::optional<std::string> overlay = in.bytes();
    const std::optional<std::string> settings = in.bytes();
    if (!in.at_end())
        return false;
    // This comes before the registry is restored because it also writes the plans there; the saved
    // registry must have the last word.
    set_powercfg_state(PowercfgModel::load(*powercfg));
    return restore_registry_state(*registry) && restore_disks_state(*disks) &&
           restore_power_overlay_state(*overlay) && restore_windows_settings_state(*settings);
}

}  // namespace sim
