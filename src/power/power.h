#pragma once
// Power plans, plugged-in power settings and the power mode, through powercfg and Windows' power
// library. GUIDs are 36-character lower-case texts without braces.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "commands/tool_calls.h"
#include "core/result.h"
#include "power/power_overlay.h"

inline constexpr const char* BALANCED_SCHEME = "381b4222-f694-41f0-9685-ff5bb260df2e";
inline constexpr const char* ULTIMATE_TEMPLATE = "e9a42b02-d5df-448d-aa00-03f14749eb61";
inline constexpr Guid BEST_PERFORMANCE_OVERLAY = {0xded574b5, 0x45a0, 0x4f42, {0x87, 0x37, 0x46, 0x34, 0x5c, 0x09, 0xc2, 0x38}};
inline constexpr const char* ULTIMATE_PLAN_NAME = "Zintra Boost (Ultimate Performance)";
// The GUID the program gives the plan it makes: known before the plan exists, so that it can be
// recorded first, and the same on every PC, so that a plan whose record was lost is found again.
inline constexpr const char* ULTIMATE_PLAN_GUID = "e3a585df-1e99-47ba-94f6-4df8276ef89f";

inline constexpr const char* NO_NEW_PLAN = "Windows did not create the plan (this PC may only allow the Balanced plan)";

// The first GUID-shaped run of 36 characters in the text, lower-cased.
std::optional<std::string> first_guid(std::string_view text);

// The plugged-in (AC) index in the output of "powercfg /qh": the second-to-last valid hexadecimal
// word; nothing when fewer than two were found.
std::optional<std::uint32_t> parse_ac_index(std::string_view qh_output);

// How the readers below run powercfg: directly, or through a PowercfgMemo during a scan.
using PowercfgRunner = std::function<Result<std::string>(const std::vector<std::string>& args)>;

// Where a scan's power questions are answered: what the registry holds for sure, powercfg for the
// rest (the program's way); or powercfg alone (the tests compare the two).
enum class PowerReads { RegistryFirst, ToolsOnly };

// Runs each distinct powercfg command line once and keeps its answer; prefetch starts several at
// the same time, and asks for a plan's whole listing in place of several of its settings. A
// question the registry answers (power_registry.h) starts no powercfg at all. One lives for one
// scan, so that the scan costs at most about one powercfg start.
class PowercfgMemo {
public:
    explicit PowercfgMemo(PowerReads reads = PowerReads::RegistryFirst) : reads_(reads) {}

    // At most `at_once` at the same time when it is not 0; every one that runs holds a thread and a
    // child process.
    void prefetch(const std::vector<std::vector<std::string>>& calls, size_t at_once = 0);
    Result<std::string> run(const std::vector<std::string>& args);
    PowercfgRunner runner() {
        return [this](const std::vector<std::string>& args) { return run(args); };
    }

private:
    // What the registry answers for sure, unless this memo asks powercfg alone.
    std::optional<Result<std::string>> from_registry(const std::vector<std::string>& args) const;
    // The answer cut out of a plan listing already held, for a setting or the active plan.
    std::optional<std::string> from_listing(const std::vector<std::string>& args) const;

    const PowerReads reads_;
    std::mutex mutex_;
    std::map<std::vector<std::string>, Result<std::string>> answers_;
};

struct AcValue {
    bool found = false;
    std::uint32_t value = 0;
};

std::optional<std::string> active_scheme(const PowercfgRunner& run = run_powercfg);
bool scheme_exists(const std::string& scheme);
// Whether "powercfg /list" names the plan; powercfg's error when the list cannot be read, for the
// callers that must not take "could not ask" for "gone".
Result<bool> scheme_listed(const std::string& scheme);
AcValue read_ac_value(const std::string& subgroup, const std::string& setting, const PowercfgRunner& run = run_powercfg);
bool cpu_runs_full_speed(const PowercfgRunner& run = run_powercfg);
// The command lines of the readers above, for prefetching.
std::vector<std::string> active_scheme_args();
std::vector<std::string> ac_value_args(const std::string& subgroup, const std::string& setting);
Status set_ac_value(const std::string& scheme, const std::string& subgroup, const std::string& setting,
                    std::uint32_t value);
Status set_active(const std::string& scheme);
// The new plan's GUID (`new_scheme` when given); fails with powercfg's error, or with NO_NEW_PLAN
// when powercfg named none.
Result<std::string> duplicate_scheme(const std::string& template_scheme, const std::string& new_scheme = "");
Status rename_scheme(const std::string& scheme, const std::string& name);
Status delete_scheme(const std::string& scheme);
Status set_hibernate(bool on);
