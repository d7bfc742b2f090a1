/*
 * Answers two powercfg questions, the active plan and one setting's AC and DC indexes, from HKLM
 * alone. Names are first turned into GUIDs, which then form the key paths for the plan, the policy
 * and the definition. Each lookup gives nothing as soon as one fact is missing or a policy value
 * is present, and powercfg_answer_from_registry passes that on, so that an empty result means "ask
 * the tool" and not "no". The one firm negative comes from registry_lacks_setting.
 */
#include "power/power_registry.h"

#include <cstdio>

#include "power/power.h"
#include "reg/registry.h"
#include "text/ascii.h"

namespace {

// The GUID a subgroup or setting name stands for: the aliases the program passes, or a GUID text.
std::optional<std::string> key_guid(const std::string& name) {
    const std::string lower = ascii_lower(name);
    if (lower == "sub_processor")
        return std::string("54533251-82be-4824-96c1-47b60b740d00");
    if (lower == "procthrottlemin")
        return std::string("893dee8e-2bef-41e0-89c6-b55d0929964c");
    // The whole name must be the GUID: a GUID with other text around it is turned down, since the
    // result goes into a key path as it is.
    if (first_guid(lower) == lower)
        return lower;
    return std::nullopt;
}

std::optional<std::string> scheme_guid(const std::string& scheme) {
    if (ascii_lower(scheme) == "scheme_current")
        return registry_active_scheme();
    return key_guid(scheme);
}

// A missing value or one of another type gives nothing, so it cannot be mistaken for a stored
// index of 0.
std::optional<std::uint32_t> dword_of(const RegValue& value) {
    if (value.kind != RegValue::Kind::Dword)
        return std::nullopt;
    return value.dword;
}

// A key counts as defined by having values, so one that lists none is treated like one that is
// absent.
bool defined(const std::string& path) {
    return !list_values(RegRoot::HKLM, std::string(POWER_SETTINGS_KEY) + "\\" + path).empty();
}

std::string hex8(std::uint32_t value) {
    // "0x", eight digits and the closing null take 11 of the 16 bytes; 100 becomes 0x00000064.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::optional<std::string> registry_active_scheme() {
    // Anything but Missing stops the lookup, even a policy value of an unexpected type, because
    // the plan's own value may then not be the one in force.
    if (read_value(RegRoot::HKLM, POWER_POLICY_KEY, "ActivePowerScheme").kind != RegValue::Kind::Missing)
        return std::nullopt;
    const RegValue named = read_value(RegRoot::HKLM, POWER_SCHEMES_KEY, "ActivePowerScheme");
    if (named.kind != RegValue::Kind::Str)
        return std::nullopt;
    const std::string guid = ascii_lower(named.str);
    if (guid.size() != 36 || first_guid(guid) != guid)
        return std::nullopt;
    if (list_values(RegRoot::HKLM, std::string(POWER_SCHEMES_KEY) + "\\" + guid).empty())
        return std::nullopt;  // a plan that is gone: powercfg says what Windows does then
    return guid;
}

std::optional<SettingIndexes> registry_setting_indexes(const std::string& scheme, const std::string& subgroup,
                                                       const std::string& setting) {
    const std::optional<std::string> plan = scheme_guid(scheme);
    const std::optional<std::string> group = key_guid(subgroup);
    const std::optional<std::string> name = key_guid(setting);
    if (!plan || !group || !name)
        return std::nullopt;
    // One value of any name under the policy's key for this setting is enough to give up, even if
    // it concerns only one of the two indexes.
    if (!list_values(RegRoot::HKLM, std::string(POWER_POLICY_KEY) + "\\" + *name).empty())
        return std::nullopt;
    if (!defined(*group) || !defined(*group + "\\" + *name))
        return std::nullopt;
    const std::string stored = std::string(POWER_SCHEMES_KEY) + "\\" + *plan + "\\" + *group + "\\" + *name;
    const std::optional<std::uint32_t> ac = dword_of(read_value(RegRoot::HKLM, stored, "ACSettingIndex"));
    const std::optional<std::uint32_t> dc = dword_of(read_value(RegRoot::HKLM, stored, "DCSettingIndex"));
    // A plan that stores just one index gives nothing at all; the other is never filled in with 0.
    if (!ac || !dc)
        return std::nullopt;
    return SettingIndexes{*ac, *dc};
}

// False covers the doubtful cases too: a name that is no known alias or GUID, or a subgroup that
// is itself undefined.
bool registry_lacks_setting(const std::string& subgroup, const std::string& setting) {
    const std::optional<std::string> group = key_guid(subgroup);
    const std::optional<std::string> name = key_guid(setting);
    return group && name && defined(*group) && !defined(*group + "\\" + *name);
}

std::optional<Result<std::string>> powercfg_answer_from_registry(const std::vector<std::string>& args) {
    using Answer = Result<std::string>;
    if (args == active_scheme_args()) {
        const std::optional<std::string> active = registry_active_scheme();
        if (!active)
            return std::nullopt;
        return Answer::success("Power Scheme GUID: " + *active + "\r\n");
    }
    if (args.size() != 4 || args[0] != "/qh")
        return std::nullopt;
    const std::optional<std::string> plan = scheme_guid(args[1]);
    if (!plan)
        return std::nullopt;
    // Asked before the indexes are read: registry_setting_indexes also returns nothing for an
    // undefined setting, and this firm failure would be lost in it.
    if (registry_lacks_setting(args[2], args[3]))
        return Answer::failure(NO_SUCH_POWER_SETTING);
    // Takes the GUID found above, not args[1], so the indexes belong to the plan the answer names
    // even if the active plan changes in between.
    const std::optional<SettingIndexes> indexes = registry_setting_indexes(*plan, args[2], args[3]);
    if (!indexes)
        return std::nullopt;
    // Both key_guid calls hold a value here, because registry_setting_indexes gives indexes only
    // after resolving the same two names.
    return Answer::success("Power Scheme GUID: " + *plan + "\r\n  Subgroup GUID: " + *key_guid(args[2]) +
           "\r\n    Power Setting GUID: " + *key_guid(args[3]) + "\r\n    Current AC Power Setting Index: " +
           hex8(indexes->ac) + "\r\n    Current DC Power Setting Index: " + hex8(indexes->dc) + "\r\n");
}
