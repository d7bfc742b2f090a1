#pragma once
// The Windows security features THE FINALS' anti-cheat checks, read without changing anything.
#include <cstdint>
#include <optional>

#include "reg/reg_value.h"
#include "sysfacts/pc_facts.h"
#include "sysfacts/tri_state.h"

struct Readiness {
    bool mi_switched_on = false;                // Memory Integrity switched on in the registry
    TriState secure_boot = TriState::Unknown;   // Unknown without UEFI Secure Boot
    TriState hvci_running = TriState::Unknown;  // Memory Integrity actually running
    TriState test_signing = TriState::Unknown;  // driver test-signing mode on
    TriState kernel_debugger = TriState::Unknown;
};

inline constexpr const char* SECURE_BOOT_KEY = "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State";
inline constexpr const char* MEMORY_INTEGRITY_KEY =
    "SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity";
inline constexpr std::uint32_t CODEINTEGRITY_OPTION_TESTSIGN = 0x2;
inline constexpr std::uint32_t CODEINTEGRITY_OPTION_HVCI_KMCI_ENABLED = 0x400;

// The mapping from what Windows answered; nothing stands for a failed read or query.
Readiness readiness_from(const RegValue& secure_boot_enabled, const RegValue& memory_integrity_enabled,
                         std::optional<std::uint32_t> code_integrity, std::optional<bool> kernel_debugger);

// Two registry reads and two kernel queries; fast enough for the window's thread.
Readiness check_readiness();

// When the kernel gave no answer on Memory Integrity, the probe's answer fills it in; a known
// kernel answer is never overridden. The PC facts' slice applies it to every reading it holds.
void apply_hvci_fallback(Readiness& readiness, const std::optional<ProbeFacts>& probe_facts);

// Switched on in the registry but not running yet: only a restart finishes it.
bool memory_integrity_waits_for_restart(const Readiness& readiness);

// Whether each requirement is met: Memory Integrity falls back to the registry switch when the
// running state is unknown; the others are Unknown when Windows did not answer.
bool memory_integrity_met(const Readiness& readiness);
