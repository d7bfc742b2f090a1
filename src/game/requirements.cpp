/*
 * Turns the readiness facts into the list of requirements that the views show. Each builder fills
 * one Requirement with its state, texts and link, and requirements() puts them together in display
 * order. The facts have three values, and the unknown one is handled per requirement: it removes a
 * kernel switch from the list, makes Secure Boot unsupported, and leaves Memory Integrity to
 * memory_integrity_met. Nothing is queried or changed here, so the result depends on the Readiness
 * passed in alone.
 */
#include "game/requirements.h"

namespace {

// Requirement holds bare pointers, so its texts must outlive every list made from them. String
// literals do; the buffer of a temporary std::string would not.
constexpr const char* REQUIRED_BY_EMBARK = "listed as required by Embark";
constexpr const char* REQUIRED_BY_ELYTRA = "required by the Elytra anti-cheat";
constexpr const char* REQUIRED_IF_SUPPORTED = "required if your PC supports it";

// Where the user changes each requirement; the program itself never does.
constexpr const char* HINT_MEMORY_INTEGRITY =
    "Where to change it: Windows Security > Device security > Core isolation details > Memory integrity, then restart.";
constexpr const char* HINT_MEMORY_INTEGRITY_RESTART =
    "Where to change it: it is already switched on in Windows Security; it starts running after a restart.";
constexpr const char* HINT_TEST_SIGNING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /set testsigning off\", then restart.";
constexpr const char* HINT_KERNEL_DEBUGGING =
    "Where to change it: Command Prompt as administrator, \"bcdedit /debug off\", then restart.";

RequirementState met_when(bool met) {
    return met ? RequirementState::Met : RequirementState::NotMet;
}

// Starts with empty hint, label and detail and no link, then fills in what the case needs. Both
// met cases return early, which keeps the hint and the link away from a requirement that needs no
// action.
Requirement memory_integrity(const Readiness& r) {
    Requirement req{RequirementId::MemoryIntegrity, met_when(memory_integrity_met(r)), MEMORY_INTEGRITY_TITLE,
                    REQUIRED_BY_EMBARK, "", "", "", true, SettingsLink::None};
    if (r.hvci_running == TriState::On) {
        req.check_label = "Memory Integrity running";
        return req;
    }
    if (req.state == RequirementState::Met) {  // the kernel did not say; the registry switch is on
        req.check_label = "Memory Integrity switched on";
        return req;
    }
    // Only the unmet cases get here. Both offer the settings page, but a switch that is already on
    // needs a restart, not another visit to the switch.
    req.link = SettingsLink::CoreIsolation;
    if (memory_integrity_waits_for_restart(r)) {
        req.hint = HINT_MEMORY_INTEGRITY_RESTART;
        req.check_label = "Memory Integrity is switched on but not running yet";
        req.check_detail = "restart your PC";
    } else {
        req.hint = HINT_MEMORY_INTEGRITY;
        req.check_label = "Memory Integrity is off";
        req.check_detail = MEMORY_INTEGRITY_OFF_DETAIL;
    }
    return req;
}

// A requirement that is met while a kernel switch is off.
Requirement kernel_switch_off(RequirementId id, TriState on, const char* title, const char* met_label,
                              const char* unmet_label, const char* unmet_detail, const char* hint) {
    // The sense is inverted: Off is the good answer. Any other value counts as not met, so the
    // caller has to leave out Unknown first, or a missing answer would be shown as a problem.
    if (on == TriState::Off)
        return {id, RequirementState::Met, title, REQUIRED_BY_ELYTRA, "", met_label, "", false, SettingsLink::None};
    return {id, RequirementState::NotMet, title, REQUIRED_BY_ELYTRA, hint, unmet_label, unmet_detail, false,
            SettingsLink::None};
}

// Starts as met and is corrected for the other two answers, so On needs no branch.
Requirement secure_boot(const Readiness& r) {
    Requirement req{RequirementId::SecureBoot, RequirementState::Met, "Secure Boot", REQUIRED_IF_SUPPORTED, "",
                    "Secure Boot on (required if your PC supports it)", "", false, SettingsLink::None};
    if (r.secure_boot == TriState::Unknown) {
        req.state = RequirementState::NotSupported;
    } else if (r.secure_boot == TriState::Off) {
        req.state = RequirementState::NotMet;  // no hint: the BIOS note below the buttons says where it is changed
    }
    return req;
}

}  // namespace

const char* settings_link_uri(SettingsLink link) {
    switch (link) {
    case SettingsLink::None: return "";
    case SettingsLink::CoreIsolation: return "windowsdefender://coreisolation";
    }
    // Reached only by a value outside the enumeration; callers then get an empty string, as for
    // None.
    return "";
}

// Memory Integrity and Secure Boot are always listed, so the result has two to four entries. With
// test_signing Unknown and kernel_debugger Off it has three.
std::vector<Requirement> requirements(const Readiness& r) {
    std::vector<Requirement> list;
    list.push_back(memory_integrity(r));
    if (r.test_signing != TriState::Unknown)
        list.push_back(kernel_switch_off(
            RequirementId::DriverSigning, r.test_signing, "Driver signature enforcement", "Driver signature enforcement on",
            "Driver test-signing mode is ON",
            "the Elytra anti-cheat needs it off: run \"bcdedit /set testsigning off\" as admin and restart",
            HINT_TEST_SIGNING));
    if (r.kernel_debugger != TriState::Unknown)
        list.push_back(kernel_switch_off(RequirementId::KernelDebugging, r.kernel_debugger, "Kernel debugging off",
                                         "Kernel debugging off", "Kernel debugging is ON",
                                         "the Elytra anti-cheat needs it off: run \"bcdedit /debug off\" as admin and "
                                         "restart",
                                         HINT_KERNEL_DEBUGGING));
    list.push_back(secure_boot(r));
    return list;
}
