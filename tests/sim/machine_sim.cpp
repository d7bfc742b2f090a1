// The simulated machine: processors, power, memory and the drives' sizes.
#include <cctype>
#include <map>
#include <mutex>

#include "sim/sim_pc.h"
#include "sysfacts/machine.h"

namespace {

// The ull suffix makes the product 64-bit; 16 * GIB is 17179869184, which does not fit in 32 bits.
constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;

// The initialisers are the boot state that reset_machine() brings back by assigning a fresh
// SimMachine. The disks map is keyed by upper-case drive letter, so code that touches it must
// convert the letter first.
struct SimMachine {
    std::uint32_t processors = 8;
    std::optional<PowerStatus> power = PowerStatus{1, 128};  // a desktop: plugged in, no battery
    std::optional<std::uint64_t> memory = 16 * GIB;
    std::map<char, DiskBytes> disks{{'C', DiskBytes{200 * GIB, 500 * GIB}}};
};

std::mutex machine_mutex;
SimMachine machine;

}  // namespace

namespace sim {

void reset_machine() {
    std::lock_guard<std::mutex> lock(machine_mutex);
    machine = SimMachine{};
}

void set_logical_processors(std::uint32_t count) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    machine.processors = count;
}

void set_power_status(std::optional<PowerStatus> status) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    machine.power = status;
}

void set_installed_memory(std::optional<std::uint64_t> bytes) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    machine.memory = bytes;
}

void set_disk(char letter, std::optional<DiskBytes> bytes) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the step through unsigned char. 'd' and 'D' end up as one key.
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (bytes)
        machine.disks[key] = *bytes;
    else
        machine.disks.erase(key);
}

}  // namespace sim

std::uint32_t logical_processor_count() {
    std::lock_guard<std::mutex> lock(machine_mutex);
    return machine.processors;
}

std::optional<PowerStatus> power_status() {
    std::lock_guard<std::mutex> lock(machine_mutex);
    return machine.power;
}

std::optional<std::uint64_t> installed_memory_bytes() {
    std::lock_guard<std::mutex> lock(machine_mutex);
    return machine.memory;
}

// Takes the first character of a root such as "d:\\" and looks it up as 'D'. A text of another
// shape and a drive without an entry both give nothing, so a caller cannot tell the two apart.
std::optional<DiskBytes> disk_bytes(const std::string& root) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    // Only drive roots ("D:\\") name a drive.
    if (root.size() != 3 || root[1] != ':' || root[2] != '\\')
        return std::nullopt;
    auto found = machine.disks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(root[0]))));
    if (found == machine.disks.end())
        return std::nullopt;
    return found->second;
}
