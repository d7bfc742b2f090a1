// Simulated console tools, shell and power library. powercfg runs the same model as the powercfg
// stand-in of the Wine tests; other tools answer through handlers that tests install.
#include <mutex>

#include "commands/commands.h"
#include "platform/command_line.h"
#include "powercfg/powercfg_model.h"
#include "powershell/powershell_model.h"
#include "power/power.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace {

// Holds everything the simulated tools share: installed handlers, the call log, opened targets and
// the two built-in models. Replacing the whole object is how reset_tools gets back to a fresh PC,
// so new state added here is reset with it. The constructor hooks hibernation up again for each
// new object.
struct SimTools {
    SimTools() {
        // Windows keeps HibernateEnabled in step with powercfg /hibernate.
        powercfg.on_hibernate = [](bool on) {
            sim::ToolRunScope tool_run;  // part of the powercfg call's change
            (void)write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled",
                              RegValue::Dword(on ? 1 : 0));
        };
    }
    // Looked at before the built-in models, so a handler installed for powercfg or powershell
    // takes the model's place.
    std::map<std::string, sim::Tool> tools;
    std::map<std::string, sim::StreamingTool> streaming_tools;
    std::function<void()> before_run;
    // Holds calls in the order they reached a tool lookup, including those for which no tool was
    // found.
    std::vector<sim::ToolCall> calls;
    std::vector<std::string> opened;
    PowercfgModel powercfg{PowercfgModel::fresh_state()};
    PowershellConfig powershell;
};

// Guards sim_tools. It is not recursive, so code that runs while it is held must not call the sim
// functions below that lock it again. Where both are needed, it is taken before the registry's
// mutex.
std::mutex tools_mutex;
SimTools sim_tools;

}  // namespace

namespace sim {

// Windows keeps the plans in the registry too: a call that changed them changes it there, as
// part of the call.
CommandOutput run_powercfg_model(PowercfgModel& model, const std::vector<std::string>& args) {
    // A copy, because run() changes the model's state in place and the old state is needed for the
    // comparison and for keep_in_registry.
    const PowercfgState before = model.state();
    PowercfgOutput out = model.run(args);
    // The states are compared by their saved text, so a call that only reads leaves the registry
    // untouched.
    if (PowercfgModel::save(before) != PowercfgModel::save(model.state())) {
        // Within this scope, writes through write_value are not counted, refused or told to the
        // observer: they belong to the one powercfg change.
        ToolRunScope tool_run;
        PowercfgModel::keep_in_registry(model.state(), &before);
    }
    return {out.exit_code, out.out, out.err};
}

// A program that system_tool_path does not know comes back under the name it was given.
std::string tool_path(const std::string& program) {
    const std::string relative = system_tool_path(program);
    return relative.empty() ? program : "C:\\Windows\\System32\\" + relative;
}

void reset_tools() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools = SimTools{};
}

void set_tool(const std::string& name, Tool tool) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.tools[name] = std::move(tool);
}

void set_streaming_tool(const std::string& name, StreamingTool tool) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.streaming_tools[name] = std::move(tool);
}

void set_before_tool_run(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.before_run = std::move(hook);
}

std::vector<ToolCall> tool_calls() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    return sim_tools.calls;
}

void clear_tool_calls() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.calls.clear();
}

std::vector<std::string> opened_targets() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    return sim_tools.opened;
}

PowercfgState powercfg_state() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    return sim_tools.powercfg.state();
}

void set_powercfg_state(PowercfgState state) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    // The registry is brought up to date while sim_tools still holds the old state, which
    // keep_in_registry takes as its second argument. Moving the new state in first would lose it.
    ToolRunScope tool_run;  // what the registry holds of the plans is part of them
    PowercfgModel::keep_in_registry(state, &sim_tools.powercfg.state());
    sim_tools.powercfg.state() = std::move(state);
}

void keep_power_plans_in_registry() {
    std::lock_guard<std::mutex> lock(tools_mutex);
    ToolRunScope tool_run;
    PowercfgModel::keep_in_registry(sim_tools.powercfg.state(), nullptr);
}

void set_powershell_config(PowershellConfig config) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.powershell = std::move(config);
}

}  // namespace sim

// No program started by its path exists on the simulated PC, so this and run_program_streaming
// fail without recording a call.
Result<CommandOutput> run_program(const std::string& program_path, const std::vector<std::string>&) {
    return Result<CommandOutput>::failure(program_not_found(program_path));
}

Result<std::uint32_t> run_program_streaming(const std::string& program_path, const std::vector<std::string>&,
                                            std::size_t, const OutputChunkHandler&) {
    return Result<std::uint32_t>::failure(program_not_found(program_path));
}

Result<std::uint32_t> run_command_streaming(const std::string& program, const std::vector<std::string>& args,
                                            std::size_t chunk_size, const OutputChunkHandler& on_chunk) {
    // The handler is copied under the lock and called after it is released, so it may use the sim
    // functions itself. Streaming runs pass by the before-run hook and the change count.
    sim::StreamingTool tool;
    {
        std::lock_guard<std::mutex> lock(tools_mutex);
        sim_tools.calls.push_back({program, args});
        auto found = sim_tools.streaming_tools.find(program);
        if (found != sim_tools.streaming_tools.end())
            tool = found->second;
    }
    if (!tool)
        return Result<std::uint32_t>::failure(program_not_found(sim::tool_path(program)));
    // A chunk size of 0 becomes 1, as the loop below would otherwise never advance. With a size of
    // 4, a piece of 10 bytes arrives as 4, 4 and 2; pieces are cut separately and never joined.
    const std::size_t step = chunk_size == 0 ? 1 : chunk_size;
    return Result<std::uint32_t>::success(tool(args, [&](std::string_view piece) {
        for (std::size_t at = 0; at < piece.size(); at += step)
            on_chunk(piece.substr(at, step));
    }));
}

namespace {

// Reads do not take part in injected failures: only what changes Windows does.
bool changes_windows(const std::string& program, const std::vector<std::string>& args) {
    // The script is the fourth argument; one that starts by reading the Defender preferences is a
    // read, and any other counts as a change.
    if (program == "powershell")
        return args.size() == 4 && args[3].rfind("(Get-MpPreference)", 0) != 0;
    if (program != "powercfg")
        return false;
    static const char* const READS[] = {"/list", "/getactivescheme", "/qh"};
    for (const char* read : READS)
        if (!args.empty() && args[0] == read)
            return false;
    return true;
}

}  // namespace

namespace {

// Records the call, then picks an installed handler, a built-in model or a not-found failure, in
// that order. The models run under the lock because they work on shared state; handlers run
// outside it.
Result<CommandOutput> run_tool(const std::string& program, const std::vector<std::string>& args) {
    sim::Tool tool;
    {
        std::lock_guard<std::mutex> lock(tools_mutex);
        sim_tools.calls.push_back({program, args});
        auto found = sim_tools.tools.find(program);
        if (found != sim_tools.tools.end()) {
            tool = found->second;
        } else if (program == "powercfg") {
            return Result<CommandOutput>::success(sim::run_powercfg_model(sim_tools.powercfg, args));
        } else if (program == "powershell" && args.size() == 4) {
            sim::ToolRunScope tool_run;
            PowershellOutput out = run_powershell_script(args[3], sim_tools.powershell);
            return Result<CommandOutput>::success(CommandOutput{out.exit_code, out.out, out.err});
        } else {
            return Result<CommandOutput>::failure(program_not_found(sim::tool_path(program)));
        }
    }
    // An empty handler installed under a name makes that tool not found, even powercfg, since the
    // map entry hides the model.
    if (!tool)
        return Result<CommandOutput>::failure(program_not_found(sim::tool_path(program)));
    return Result<CommandOutput>::success(tool(args));
}

// How a change made by a tool is told: the tool and its command word (for PowerShell, the cmdlet).
std::string tool_change_text(const std::string& program, const std::vector<std::string>& args) {
    // A script "Set-MpPreference -Name 1" gives "powershell Set-MpPreference"; a script without a
    // space is taken whole. For powercfg with "/hibernate" and "off" the text is "powercfg
    // /hibernate".
    if (program == "powershell" && args.size() == 4)
        return program + " " + args[3].substr(0, args[3].find(' '));
    return program + (args.empty() ? "" : " " + args[0]);
}

}  // namespace

Result<CommandOutput> run_command(const std::string& program, const std::vector<std::string>& args) {
    std::function<void()> before_run;
    {
        std::lock_guard<std::mutex> lock(tools_mutex);
        before_run = sim_tools.before_run;
    }
    if (before_run)
        before_run();  // outside the lock: it may wait, as a slow tool does
    const bool changes = changes_windows(program, args);
    // A refused change looks like a tool that ran and exited with 1, not like a missing program.
    // It returns before run_tool, so it does not show up in tool_calls().
    if (changes && sim::change_fails())
        return Result<CommandOutput>::success(CommandOutput{1, "", "Access is denied.\r\n"});
    Result<CommandOutput> result = run_tool(program, args);
    // The observer is told after run_tool has released the lock, so it can read the power plans.
    // Here ok() means that the tool ran, whatever its exit code.
    if (changes && result.ok())
        sim::note_change(tool_change_text(program, args));
    return result;
}

void shell_open(const std::string& target) {
    std::lock_guard<std::mutex> lock(tools_mutex);
    sim_tools.opened.push_back(target);
}
