/*
 * Asks Windows about Secure Boot, Memory Integrity, test signing and the kernel debugger, and
 * turns the answers into a Readiness. check_readiness does the asking and readiness_from the
 * mapping, which needs nothing but its arguments. The two Memory Integrity questions at the end
 * weigh the registry switch against the running state, so apply_hvci_fallback has to come before
 * them to have an effect.
 */
#include "sysfacts/readiness.h"

#include "sysfacts/kernel_security.h"
#include "reg/registry.h"

namespace {

TriState bit_state(std::optional<std::uint32_t> options, std::uint32_t bit) {
    if (!options)
        return TriState::Unknown;
    // Options of 0x2 give On for test signing (0x2) and Off for Memory Integrity (0x400); 0x402
    // gives On for both.
    return (*options & bit) ? TriState::On : TriState::Off;
}

}  // namespace

Readiness readiness_from(const RegValue& secure_boot_enabled, const RegValue& memory_integrity_enabled,
                         std::optional<std::uint32_t> code_integrity, std::optional<bool> kernel_debugger) {
    Readiness readiness;
    readiness.mi_switched_on =
        memory_integrity_enabled.kind == RegValue::Kind::Dword && memory_integrity_enabled.dword == 1;
    // A missing value or one of another kind leaves the Unknown that Readiness starts with.
    if (secure_boot_enabled.kind == RegValue::Kind::Dword)
        readiness.secure_boot = secure_boot_enabled.dword == 1 ? TriState::On : TriState::Off;
    readiness.hvci_running = bit_state(code_integrity, CODEINTEGRITY_OPTION_HVCI_KMCI_ENABLED);
    readiness.test_signing = bit_state(code_integrity, CODEINTEGRITY_OPTION_TESTSIGN);
    if (kernel_debugger)
        readiness.kernel_debugger = *kernel_debugger ? TriState::On : TriState::Off;
    return readiness;
}

Readiness check_readiness() {
    const RegValue secure_boot = read_value(RegRoot::HKLM, SECURE_BOOT_KEY, "UEFISecureBootEnabled");
    const RegValue memory_integrity = read_value(RegRoot::HKLM, MEMORY_INTEGRITY_KEY, "Enabled");
    const std::optional<std::uint32_t> options = code_integrity_options();
    return readiness_from(secure_boot, memory_integrity, options, kernel_debugger_enabled());
}

void apply_hvci_fallback(Readiness& readiness, const std::optional<ProbeFacts>& probe_facts) {
    if (readiness.hvci_running == TriState::Unknown && probe_facts)
        readiness.hvci_running = probe_facts->hvci_running;
}

bool memory_integrity_waits_for_restart(const Readiness& readiness) {
    return readiness.mi_switched_on && readiness.hvci_running == TriState::Off;
}

bool memory_integrity_met(const Readiness& readiness) {
    // The switch counts only without a running state: switched on but known to be Off is not met
    // until the restart.
    if (readiness.hvci_running == TriState::Unknown)
        return readiness.mi_switched_on;
    return readiness.hvci_running == TriState::On;
}
