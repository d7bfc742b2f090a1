#pragma once
// The anti-cheat requirements as every view shows them: which ones Windows answered on, whether
// each is met, where the user changes it and which Windows page opens for it. The Overview's check
// rows and THE FINALS tab's requirement rows are both made from this one list.
#include <vector>

#include "sysfacts/readiness.h"

// What Embark says of the requirements, in the same words on THE FINALS tab and the Overview. The
// program cannot know whether the game starts on this PC (it may not even be installed): it says
// what Embark lists and what may happen, never that the game starts or that a rule is enforced.
inline constexpr const char* REQUIREMENTS_INTRO =
    "THE FINALS may not start (System Integrity Violation) unless these are on. Embark Help Center, updated "
    "2026-02-16.";
inline constexpr const char* MEMORY_INTEGRITY_OFF_DETAIL =
    "Embark's help page (Feb 2026) lists it as required: THE FINALS may not start (System Integrity Violation) "
    "unless it is on. If you ever get a TFAV024/027 error, turn it on in Core isolation";

inline constexpr const char* MEMORY_INTEGRITY_TITLE = "Memory Integrity (Core isolation)";

enum class RequirementId { MemoryIntegrity, DriverSigning, KernelDebugging, SecureBoot };

// NotSupported: Windows has no answer (Secure Boot on a PC without UEFI Secure Boot).
enum class RequirementState { Met, NotMet, NotSupported };

// A Windows page that changes a requirement.
enum class SettingsLink { None, CoreIsolation };
const char* settings_link_uri(SettingsLink link);

struct Requirement {
    RequirementId id;
    RequirementState state;
    const char* title;         // its name on THE FINALS tab
    const char* reason;        // why the game needs it
    const char* hint;          // where in Windows it is changed; "" when met or not supported, and for
                               // Secure Boot, whose place is the BIOS note of THE FINALS tab
    const char* check_label;   // the Overview's row, which says what was found
    const char* check_detail;  // what to do about it on the Overview; "" for none
    bool minor;                // not met is a small problem (the Overview's LOW, never FIX)
    SettingsLink link;         // the page that changes it, only while it is not met
};

// Memory Integrity, driver signature enforcement, kernel debugging off and Secure Boot, in that
// order. Driver signing and kernel debugging are left out when the kernel did not answer; Memory
// Integrity then falls back to the registry switch, and Secure Boot is not supported.
std::vector<Requirement> requirements(const Readiness& readiness);
