// The simulated console: what a run without a window printed, line by line.
#include <mutex>
#include <vector>

#include "entry/console_output.h"
#include "sim/sim_pc.h"

namespace {

std::mutex console_mutex;
std::vector<std::string> printed;

class SimConsoleOutput : public ConsoleOutput {
public:
    void line(const std::string& text) override {
        std::lock_guard<std::mutex> lock(console_mutex);
        printed.push_back(text);
    }
};

}  // namespace

namespace sim {

void reset_console() {
    std::lock_guard<std::mutex> lock(console_mutex);
    printed.clear();
}

std::vector<std::string> console_lines() {
    std::lock_guard<std::mutex> lock(console_mutex);
    return printed;
}

}  // namespace sim

std::unique_ptr<ConsoleOutput> open_console_output() {
    return std::make_unique<SimConsoleOutput>();
}
