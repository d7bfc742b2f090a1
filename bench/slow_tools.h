#pragma once
// Console tools for the benchmarks: powercfg and PowerShell answer from their models, as on the
// simulated PC, but each start takes `delay` first, as on a slow PC.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "sim/sim_pc.h"

struct SlowTools {
    std::atomic<int> starts{0};  // tool starts since the tools were set
    std::mutex model_mutex;
    PowercfgModel powercfg{PowercfgModel::fresh_state()};
};

inline std::shared_ptr<SlowTools> install_slow_tools(std::chrono::milliseconds delay) {
    auto tools = std::make_shared<SlowTools>();
    sim::set_tool("powercfg", [tools, delay](const std::vector<std::string>& args) {
        tools->starts++;
        std::this_thread::sleep_for(delay);
        std::lock_guard<std::mutex> lock(tools->model_mutex);
        const PowercfgOutput out = tools->powercfg.run(args);
        return CommandOutput{out.exit_code, out.out, out.err};
    });
    sim::set_tool("powershell", [tools, delay](const std::vector<std::string>& args) {
        tools->starts++;
        std::this_thread::sleep_for(delay);
        const PowershellOutput out = run_powershell_script(args.back(), PowershellConfig{});
        return CommandOutput{out.exit_code, out.out, out.err};
    });
    return tools;
}
