/*
 * Answers powercfg command lines from a state held in memory instead of from Windows. run picks
 * the command from the first argument, and its helpers read or change state_ and return an exit
 * code with output and error text. Plans are found by lower-case GUID, and each plan's settings
 * are keyed "subgroup setting" with an AC and DC pair as the value. save and load carry the state
 * between runs as lines of text, and keep_in_registry mirrors it into the HKLM keys. A caller that
 * keeps state loads it first, runs the command, then saves.
 */
#include "powercfg/powercfg_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "reg/registry.h"
#include "text/ascii.h"

namespace {

// GUIDs here are in lower case because lookups compare them exactly with text that resolve_alias
// has lower-cased.
const char* const SUB_PROCESSOR = "54533251-82be-4824-96c1-47b60b740d00";
const char* const PROCTHROTTLEMIN = "893dee8e-2bef-41e0-89c6-b55d0929964c";
const char* const NO_SUCH = "The power scheme, subgroup or setting specified does not exist.\r\n";
const char* const INVALID = "Invalid Parameters -- try \"/?\" for help\r\n";

// One setting each new plan starts with: its place, its AC and DC defaults, and the names that
// query and the registry image show for it.
struct KnownSetting {
    const char* subgroup;
    const char* setting;
    std::uint32_t ac, dc;
    const char* subgroup_name;
    const char* name;
};

// Windows' Balanced defaults for the settings the catalog touches.
const KnownSetting KNOWN_SETTINGS[] = {
    {SUB_PROCESSOR, PROCTHROTTLEMIN, 5, 5, "Processor power management", "Minimum processor state"},
    {SUB_PROCESSOR, "be337238-0d82-4146-a960-4f3749d470c7", 1, 1, "Processor power management", "Processor performance boost mode"},
    {SUB_PROCESSOR, "36687f9e-e3a5-4dbf-b1dc-15eb381c6863", 50, 50, "Processor power management", "Processor energy performance preference policy"},
    {SUB_PROCESSOR, "36687f9e-e3a5-4dbf-b1dc-15eb381c6864", 50, 50, "Processor power management", "Processor energy performance preference policy for Processor Power Efficiency Class 1"},
    {SUB_PROCESSOR, "0cc5b647-c1df-4637-891a-dec35c318583", 10, 10, "Processor power management", "Processor performance core parking min cores"},
    {"2a737441-1930-4402-8d77-b2bebba308a3", "48e6b7a6-50f5-4782-a5d4-53bb8f07e226", 1, 1, "USB settings", "USB selective suspend setting"},
    {"501a4d13-42af-4429-9fd1-a8218c268e20", "ee12f906-d277-404b-b6da-e5fa1a576df5", 1, 2, "PCI Express", "Link State Power Management"},
};

// Knows two aliases; other text comes back lower-cased, so a GUID typed in capitals still matches
// and an unknown name fails later, at the lookup.
std::string resolve_alias(const std::string& name) {
    const std::string l = ascii_lower(name);
    if (l == "sub_processor")
        return SUB_PROCESSOR;
    if (l == "procthrottlemin")
        return PROCTHROTTLEMIN;
    return l;
}

// Null is an ordinary answer: a loaded state may hold settings outside the table, and callers then
// show "Setting" or "Settings" as the name.
const KnownSetting* known(const std::string& subgroup, const std::string& setting) {
    for (const KnownSetting& k : KNOWN_SETTINGS)
        if (subgroup == k.subgroup && setting == k.setting)
            return &k;
    return nullptr;
}

// Eight digits with leading zeros, so 100 reads 0x00000064. That is ten characters and the NUL,
// which fit the buffer.
std::string hex8(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%08x", static_cast<unsigned>(value));
    return buffer;
}

// The text goes to the error stream with exit code 1, and standard output stays empty.
PowercfgOutput fail(const char* text) {
    return {1, "", text};
}

// Takes decimal digits only: "100" passes, "0x64" and "-1" do not. value is written only on
// success.
bool parse_index(const std::string& text, std::uint32_t& value) {
    // Ten digits are enough for 4294967295, and the cap keeps the sum below from overflowing its
    // 64 bits.
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    // Ten digits can still exceed 32 bits: 4294967296 is refused here rather than wrapped to 0.
    if (n > 0xFFFFFFFFull)
        return false;
    value = static_cast<std::uint32_t>(n);
    return true;
}

}  // namespace

// The state of a PC nobody has changed, also what load falls back to. Ultimate Performance is
// hidden: list leaves it out, yet find_plan finds it, so it can be duplicated or activated by
// GUID.
PowercfgState PowercfgModel::fresh_state() {
    PowercfgState state;
    const struct {
        const char* guid;
        const char* name;
        bool hidden;
    } plans[] = {
        {"381b4222-f694-41f0-9685-ff5bb260df2e", "Balanced", false},
        {"8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c", "High performance", false},
        {"a1841308-3541-4fab-bc81-f71556f20b4a", "Power saver", false},
        {"e9a42b02-d5df-448d-aa00-03f14749eb61", "Ultimate Performance", true},
    };
    for (const auto& p : plans) {
        PowerPlan plan{p.guid, p.name, p.hidden, {}};
        for (const KnownSetting& k : KNOWN_SETTINGS)
            plan.values[std::string(k.subgroup) + " " + k.setting] = {k.ac, k.dc};
        // The performance plans keep the processor at full speed.
        if (plan.name == "High performance" || plan.name == "Ultimate Performance")
            plan.values[std::string(SUB_PROCESSOR) + " " + PROCTHROTTLEMIN] = {100, 100};
        state.plans.push_back(plan);
    }
    // Has to be the GUID of one of the plans above, or /getactivescheme and scheme_current would
    // find nothing.
    state.active = "381b4222-f694-41f0-9685-ff5bb260df2e";
    return state;
}

// The pointer leads into state_.plans, so adding or erasing a plan can invalidate it. Null means
// no plan has that GUID.
PowerPlan* PowercfgModel::find_plan(const std::string& guid_or_alias) {
    const std::string guid = ascii_lower(guid_or_alias) == "scheme_current" ? state_.active : ascii_lower(guid_or_alias);
    for (PowerPlan& plan : state_.plans)
        if (plan.guid == guid)
            return &plan;
    return nullptr;
}

PowercfgOutput PowercfgModel::list() const {
    std::string out = "\r\nExisting Power Schemes (* Active)\r\n-----------------------------------\r\n";
    for (const PowerPlan& plan : state_.plans) {
        if (plan.hidden)
            continue;
        out += "Power Scheme GUID: " + plan.guid + "  (" + plan.name + ")" + (plan.guid == state_.active ? " *" : "") + "\r\n";
    }
    return {0, out, ""};
}

// "/qh SCHEME [SUBGROUP [SETTING]]": the plan's line, then each subgroup asked for with each of its
// settings asked for, in powercfg's layout.
PowercfgOutput PowercfgModel::query(const std::vector<std::string>& args) {
    // args[0] is the command itself, so two to four entries mean a scheme and up to two filters.
    if (args.size() < 2 || args.size() > 4)
        return fail(INVALID);
    PowerPlan* plan = find_plan(args[1]);
    if (!plan)
        return fail(NO_SUCH);
    // An empty string stands for "not asked for" and lets every entry through the filter below.
    const std::string subgroup = args.size() > 2 ? resolve_alias(args[2]) : "";
    const std::string setting = args.size() > 3 ? resolve_alias(args[3]) : "";
    std::string out = "Power Scheme GUID: " + plan->guid + "  (" + plan->name + ")\r\n";
    std::string group_shown;
    bool any = false;
    for (const auto& [key, value] : plan->values) {
        // The key is split at its one space: the subgroup GUID before it, the setting GUID after
        // it.
        const std::string group = key.substr(0, key.find(' ')), name = key.substr(key.find(' ') + 1);
        if ((!subgroup.empty() && group != subgroup) || (!setting.empty() && name != setting))
            continue;
        any = true;
        const KnownSetting* k = known(group, name);
        // The subgroup heading is printed only when the group changes, so neighbouring settings of
        // one subgroup share it.
        if (group != group_shown) {
            out += "  Subgroup GUID: " + group + "  (" + (k ? k->subgroup_name : "Settings") + ")\r\n";
            if (group == SUB_PROCESSOR)
                out += "    GUID Alias: SUB_PROCESSOR\r\n";
            group_shown = group;
        }
        out += "    Power Setting GUID: " + name + "  (" + (k ? k->name : "Setting") + ")\r\n";
        if (name == PROCTHROTTLEMIN)
            out += "      GUID Alias: PROCTHROTTLEMIN\r\n";
        // The range, increment and unit lines are the same for every setting; only the two index
        // lines below come from the plan.
        out += "      Minimum Possible Setting: 0x00000000\r\n";
        out += "      Maximum Possible Setting: 0x00000064\r\n";
        out += "      Possible Settings increment: 0x00000001\r\n";
        out += "      Possible Settings units: %\r\n";
        out += "    Current AC Power Setting Index: " + hex8(value.first) + "\r\n";
        out += "    Current DC Power Setting Index: " + hex8(value.second) + "\r\n\r\n";
    }
    // A setting can only be given after a subgroup, so testing the subgroup covers both filters. A
    // plan without any values, asked for alone, still answers with its own line.
    if (!any && !subgroup.empty())
        return fail(NO_SUCH);
    return {0, out, ""};
}

// Expects the command, scheme, subgroup, setting and index. The index is checked before the plan
// is looked up, so a bad number gives the Invalid Parameters text even for an unknown plan.
PowercfgOutput PowercfgModel::set_ac(const std::vector<std::string>& args) {
    std::uint32_t index = 0;
    if (args.size() != 5 || !parse_index(args[4], index))
        return fail(INVALID);
    PowerPlan* plan = find_plan(args[1]);
    if (!plan)
        return fail(NO_SUCH);
    // Only a setting the plan already has can be changed; none is added. The DC half of the pair
    // stays as it was.
    auto value = plan->values.find(resolve_alias(args[2]) + " " + resolve_alias(args[3]));
    if (value == plan->values.end())
        return fail(NO_SUCH);
    value->second.first = index;
    // A change to the active plan stays marked as unapplied until the next /setactive. The "or"
    // keeps an earlier mark when an inactive plan is changed afterwards.
    state_.unapplied = state_.unapplied || plan->guid == state_.active;
    return {0, "", ""};
}

PowercfgOutput PowercfgModel::duplicate(const std::vector<std::string>& args) {
    if (args.size() < 2)
        return fail(INVALID);
    PowerPlan* source = find_plan(args[1]);
    if (!source)
        return fail(NO_SUCH);
    // Copied by value before push_back, which may move the plans and leave source dangling.
    PowerPlan copy = *source;
    // Counts every copy, also one given its own GUID, and deleting a plan does not lower it, so a
    // later copy gets a new number. The first is 5eed0001-0000-4000-8000-000000000001.
    state_.created++;
    char guid[40];
    std::snprintf(guid, sizeof(guid), "5eed%04x-0000-4000-8000-%012x", static_cast<unsigned>(state_.created),
                  static_cast<unsigned>(state_.created));
    copy.guid = args.size() > 2 ? ascii_lower(args[2]) : guid;
    // A copy of the hidden Ultimate Performance plan has to appear in /list.
    copy.hidden = false;
    state_.plans.push_back(copy);
    return {0, "Power Scheme GUID: " + copy.guid + "  (" + copy.name + ")\r\n", ""};
}

// Command names match in any letter case. A command not compared below ends in the same failure as
// an empty call.
PowercfgOutput PowercfgModel::run(const std::vector<std::string>& args) {
    if (args.empty())
        return fail(INVALID);
    const std::string command = ascii_lower(args[0]);
    if (command == "/list" || command == "/l")
        return list();
    if (command == "/getactivescheme") {
        PowerPlan* plan = find_plan(state_.active);
        if (!plan)
            return fail(NO_SUCH);
        return {0, "Power Scheme GUID: " + plan->guid + "  (" + plan->name + ")\r\n", ""};
    }
    if (command == "/qh" || command == "/query")
        return query(args);
    if (command == "/setacvalueindex")
        return set_ac(args);
    if (command == "/setactive" || command == "/s") {
        if (args.size() != 2)
            return fail(INVALID);
        PowerPlan* plan = find_plan(args[1]);
        if (!plan)
            return fail(NO_SUCH);
        // Stores the plan's own GUID, since the argument may be scheme_current or in capitals.
        // Activating the plan that is already active also clears the unapplied mark.
        state_.active = plan->guid;
        state_.unapplied = false;
        return {0, "", ""};
    }
    if (command == "/duplicatescheme")
        return duplicate(args);
    if (command == "/changename") {
        if (args.size() < 3)
            return fail(INVALID);
        PowerPlan* plan = find_plan(args[1]);
        if (!plan)
            return fail(NO_SUCH);
        // Arguments after the new name are accepted and ignored.
        plan->name = args[2];
        return {0, "", ""};
    }
    if (command == "/delete" || command == "/d") {
        if (args.size() != 2)
            return fail(INVALID);
        PowerPlan* plan = find_plan(args[1]);
        if (!plan)
            return fail(NO_SUCH);
        // Refusing this keeps state_.active pointing at a plan that exists.
        if (plan->guid == state_.active)
            return fail("Unable to perform operation. An unexpected error (0x1f) has occurred: A device attached to the system is not functioning.\r\n");
        // The pointer's distance from the start of the array gives the index that erase needs;
        // plan must not be used afterwards.
        state_.plans.erase(state_.plans.begin() + (plan - state_.plans.data()));
        return {0, "", ""};
    }
    if (command == "/hibernate" || command == "/h") {
        if (args.size() != 2 || (ascii_lower(args[1]) != "on" && ascii_lower(args[1]) != "off"))
            return fail(INVALID);
        state_.hibernate = ascii_lower(args[1]) == "on";
        // The callback is optional and runs after the state has changed, also when the command
        // repeats the present setting.
        if (on_hibernate)
            on_hibernate(state_.hibernate);
        return {0, "", ""};
    }
    return fail(INVALID);
}

namespace {

// Where Windows keeps the plans (HKLM), written out here so that the program's own key names are
// checked against them.
const char* const SCHEMES = "SYSTEM\\CurrentControlSet\\Control\\Power\\User\\PowerSchemes";
const char* const DEFINITIONS = "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerSettings";

using RegistryImage = std::map<std::pair<std::string, std::string>, RegValue>;  // (key, value name) -> value

// Builds the full set of values a state should have in the registry without touching the registry,
// so that two states can be compared place by place.
RegistryImage registry_image(const PowercfgState& state) {
    RegistryImage image;
    image[{SCHEMES, "ActivePowerScheme"}] = RegValue::Str(state.active);
    // Windows defines its subgroups whether or not this PC has each of their settings.
    for (const KnownSetting& k : KNOWN_SETTINGS)
        image[{std::string(DEFINITIONS) + "\\" + k.subgroup, "FriendlyName"}] = RegValue::Str(k.subgroup_name);
    for (const PowerPlan& plan : state.plans) {
        const std::string plan_key = std::string(SCHEMES) + "\\" + plan.guid;
        image[{plan_key, "FriendlyName"}] = RegValue::Str(plan.name);
        for (const auto& [key, value] : plan.values) {
            const std::string group = key.substr(0, key.find(' ')), name = key.substr(key.find(' ') + 1);
            const KnownSetting* k = known(group, name);
            image[{std::string(DEFINITIONS) + "\\" + group, "FriendlyName"}] =
                RegValue::Str(k ? k->subgroup_name : "Settings");
            image[{std::string(DEFINITIONS) + "\\" + group + "\\" + name, "FriendlyName"}] =
                RegValue::Str(k ? k->name : "Setting");
            // Balanced's minimum processor state, for instance, lies under the plan, subgroup and
            // setting GUIDs, with 5 in both ACSettingIndex and DCSettingIndex.
            const std::string setting_key = plan_key + "\\" + group + "\\" + name;
            image[{setting_key, "ACSettingIndex"}] = RegValue::Dword(value.first);
            image[{setting_key, "DCSettingIndex"}] = RegValue::Dword(value.second);
        }
    }
    return image;
}

}  // namespace

// Clears the places that only the earlier state had, such as those of a deleted plan, then writes
// the present ones. With before null nothing is cleared. Failed writes are not reported.
void PowercfgModel::keep_in_registry(const PowercfgState& state, const PowercfgState* before) {
    const RegistryImage now = registry_image(state);
    const RegistryImage old = before ? registry_image(*before) : RegistryImage{};
    for (const auto& [place, value] : old)
        if (!now.count(place))
            (void)write_value(RegRoot::HKLM, place.first, place.second, RegValue::Missing());
    // Compares with the registry itself, not with the earlier state, so a value that was missing
    // or altered there is put right while matching ones are not rewritten.
    for (const auto& [place, value] : now)
        if (read_value(RegRoot::HKLM, place.first, place.second) != value)
            (void)write_value(RegRoot::HKLM, place.first, place.second, value);
}

// One record a line, its kind first. A plan's line comes before its values because load attaches
// values only to plans already read, and the name comes last because it may hold spaces.
std::string PowercfgModel::save(const PowercfgState& state) {
    std::ostringstream out;
    out << "active " << state.active << "\n";
    out << "hibernate " << (state.hibernate ? 1 : 0) << "\n";
    out << "created " << state.created << "\n";
    out << "unapplied " << (state.unapplied ? 1 : 0) << "\n";
    for (const PowerPlan& plan : state.plans) {
        out << "plan " << plan.guid << " " << (plan.hidden ? 1 : 0) << " " << plan.name << "\n";
        for (const auto& [key, value] : plan.values)
            out << "value " << plan.guid << " " << key << " " << value.first << " " << value.second << "\n";
    }
    return out.str();
}

// Lines of an unknown kind are skipped, and fields a text leaves out keep their defaults.
PowercfgState PowercfgModel::load(const std::string& text) {
    PowercfgState state;
    std::istringstream in(text);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "active") {
            words >> state.active;
        } else if (kind == "hibernate") {
            int on = 1;
            words >> on;
            state.hibernate = on != 0;
        } else if (kind == "created") {
            words >> state.created;
        } else if (kind == "unapplied") {
            int waiting = 0;
            words >> waiting;
            state.unapplied = waiting != 0;
        } else if (kind == "plan") {
            PowerPlan plan;
            int hidden = 0;
            words >> plan.guid >> hidden;
            // Takes the rest of the line after the blanks, so "High performance" stays whole where
            // >> would stop at "High".
            std::getline(words >> std::ws, plan.name);
            plan.hidden = hidden != 0;
            state.plans.push_back(plan);
            any = true;
        } else if (kind == "value") {
            std::string guid, subgroup, setting;
            std::uint32_t ac = 0, dc = 0;
            words >> guid >> subgroup >> setting >> ac >> dc;
            // A value whose plan has not been read yet matches nothing and is dropped.
            for (PowerPlan& plan : state.plans)
                if (plan.guid == guid)
                    plan.values[subgroup + " " + setting] = {ac, dc};
        }
    }
    // Text without a plan line, such as the empty text of a first run, gives the fresh state, and
    // whatever else was read from it is discarded.
    return any ? state : fresh_state();
}
