// The simulated kernel's answers on code integrity and kernel debugging.
#include <mutex>

#include "sysfacts/kernel_security.h"
#include "sim/sim_pc.h"

namespace {

// The initialisers are the boot state: reset_kernel() assigns a fresh SimKernel, so a new field
// needs only its default here to be reset as well.
struct SimKernel {
    std::optional<std::uint32_t> code_integrity = 0x1;  // enforced, no HVCI, no test signing
    std::optional<bool> debugger = false;
};

std::mutex kernel_mutex;
SimKernel kernel;

}  // namespace

namespace sim {

void reset_kernel() {
    std::lock_guard<std::mutex> lock(kernel_mutex);
    kernel = SimKernel{};
}

void set_code_integrity(std::optional<std::uint32_t> options) {
    std::lock_guard<std::mutex> lock(kernel_mutex);
    kernel.code_integrity = options;
}

void set_kernel_debugger(std::optional<bool> enabled) {
    std::lock_guard<std::mutex> lock(kernel_mutex);
    kernel.debugger = enabled;
}

}  // namespace sim

std::optional<std::uint32_t> code_integrity_options() {
    std::lock_guard<std::mutex> lock(kernel_mutex);
    return kernel.code_integrity;
}

// Nothing and false differ here: false is a kernel that answered "no debugger", nothing is a query
// that failed, and a caller must test for a value first.
std::optional<bool> kernel_debugger_enabled() {
    std::lock_guard<std::mutex> lock(kernel_mutex);
    return kernel.debugger;
}
