/*
 * Stands in for the PC during a preview: writes land in maps in memory, and reads look there first
 * before they ask the real registry or powercfg. Plans, names and plugged-in values are kept by
 * plan GUID, and powercfg() answers from them in powercfg's own output format, so the ordinary
 * detection code can read a pretended state. Real answers pass through memo_. Every write compares
 * old with new and notes a change for the user; take_changes() hands those over and leaves the
 * pretended state in place for the next tweak.
 */
#include "tweaks/preview_pc.h"

#include <algorithm>
#include <cstdio>

#include "power/plan_listing.h"
#include "text/ascii.h"
#include "tweaks/power_words.h"

std::string planned_change_text(const PlannedChange& change) {
    return change.setting + ": " + change.from + " -> " + change.to;
}

RegValue PreviewPc::read_value(RegRoot root, const std::string& path, const std::string& name) {
    auto written = registry_.find({root, path, name});
    if (written != registry_.end())
        return written->second;
    return ::read_value(root, path, name);
}

// The value is stored even when it equals the old one or `kept` is false; only the listed change
// is left out. The old value has to be read before the store, or it would already be the new one.
void PreviewPc::write_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value,
                            const std::string& setting, bool kept) {
    const RegValue now = read_value(root, path, name);
    registry_[{root, path, name}] = value;
    if (now == value || !kept)
        return;
    // The value's name is the word there is for it; the tweak's title above the change says what it is for.
    const std::string place = !setting.empty() ? setting : name.empty() ? "(default)" : name;
    changes_.push_back(PlannedChange{place, reg_value_text(now), reg_value_text(value)});
}

void PreviewPc::ask_ahead(const std::vector<Tweak>& tweaks) {
    std::vector<std::vector<std::string>> questions = {active_scheme_args(), {"/list"}};
    const auto both_plans = [&](const std::string& subgroup, const std::string& setting) {
        questions.push_back(ac_value_args(subgroup, setting));
        // A plan made from this template answers with the template's values, so after a previewed
        // plan switch these are the questions powercfg() asks.
        questions.push_back({"/qh", ULTIMATE_TEMPLATE, subgroup, setting});
    };
    both_plans("SUB_PROCESSOR", "PROCTHROTTLEMIN");
    for (const Tweak& tweak : tweaks)
        for (const std::string& setting : tweak.power.settings)
            both_plans(tweak.power.subgroup, setting);
    memo_.prefetch(questions, PREVIEW_POWERCFG_AT_ONCE);
}

void PreviewPc::ask_active_plan_ahead() {
    (void)ask_powercfg(plan_listing_args("SCHEME_CURRENT"));
}

Result<std::string> PreviewPc::ask_powercfg(const std::vector<std::string>& args) {
    return memo_.run(args);
}

// The plan found by asking is not stored in active_: powercfg() takes a set active_ to mean that a
// plan switch was previewed.
std::optional<std::string> PreviewPc::active_plan() {
    if (active_)
        return active_;
    return active_scheme([this](const std::vector<std::string>& args) { return ask_powercfg(args); });
}

bool PreviewPc::plan_exists(const std::string& guid) {
    if (made_.count(guid))
        return true;
    Result<std::string> listed = ask_powercfg({"/list"});
    // Only the listing is lowered, so `guid` must be in lower case already. A listing that fails
    // counts as no such plan.
    return listed.ok() && ascii_lower(listed.value()).find(guid) != std::string::npos;
}

std::string PreviewPc::plan_name(const std::string& guid) {
    auto named = names_.find(guid);
    if (named != names_.end())
        return named->second;
    // The active plan's own line names it as the list does, and a preview asks for that line first:
    // the active plan is named without another powercfg start.
    Result<std::string> active = ask_powercfg(active_scheme_args());
    const bool is_active = active.ok() && first_guid(active.value()) == guid;
    Result<std::string> listed = is_active ? active : ask_powercfg({"/list"});
    if (!listed.ok())
        return guid;
    const std::string text = listed.value();
    // The position found in the lowered copy is used in the original text, which works because
    // lowering ASCII letters keeps the length.
    const size_t at = ascii_lower(text).find(guid);
    if (at == std::string::npos)
        return guid;
    // "Power Scheme GUID: {guid}  ({name}) *": the name may hold brackets of its own.
    const size_t open = text.find('(', at);
    // Without a line break the line ends with the text. A bracket beyond that end belongs to
    // another plan's line.
    const size_t line_end = std::min(text.find('\n', at), text.size());
    if (open == std::string::npos || open > line_end)
        return guid;
    // Searching backwards from the line's end takes the last bracket: "(My plan (new)) *" gives
    // "My plan (new)".
    const size_t close = text.rfind(')', line_end);
    if (close == std::string::npos || close < open)
        return guid;
    return text.substr(open + 1, close - open - 1);
}

std::string PreviewPc::plan_label(const std::string& guid) {
    return "\"" + plan_name(guid) + "\"";
}

void PreviewPc::make_plan(const std::string& guid, const std::string& template_guid, const std::string& name) {
    made_[guid] = template_guid;
    names_[guid] = name;
    changes_.push_back(PlannedChange{"Power plan \"" + name + "\"", "not on this PC", "a copy of Ultimate Performance"});
}

void PreviewPc::rename_plan(const std::string& guid, const std::string& name) {
    // The old name is read first; after the store plan_name() would return the new one and note()
    // would drop the change.
    const std::string now = plan_name(guid);
    names_[guid] = name;
    note(PlannedChange{"Name of a power plan", "\"" + now + "\"", "\"" + name + "\""});
}

void PreviewPc::activate_plan(const std::string& guid) {
    // Read before active_ is set, for the same reason: the old plan would be lost.
    const std::optional<std::string> now = active_plan();
    active_ = guid;
    note(PlannedChange{"Active power plan", now ? plan_label(*now) : "unknown", plan_label(guid)});
}

// Goes through powercfg(), so a value set earlier in this preview comes back instead of the PC's.
AcValue PreviewPc::ac_value(const std::string& subgroup, const std::string& setting) {
    return read_ac_value(subgroup, setting, powercfg());
}

void PreviewPc::set_ac_value(const std::string& subgroup, const std::string& setting, std::uint32_t value) {
    const AcValue now = ac_value(subgroup, setting);
    const std::optional<std::string> plan = active_plan();
    if (!plan)
        return;
    // Filed under the plan's GUID, so the value no longer shows once another plan is activated.
    // Without a known active plan nothing is stored or noted.
    ac_values_[{*plan, subgroup, setting}] = value;
    note(PlannedChange{power_setting_name(setting) + " (plugged in) in the plan " + plan_label(*plan),
                       now.found ? power_value_text(setting, now.value) : "not set", power_value_text(setting, value)});
}

// The returned function holds `this` and must not outlive this object. It calls ask_powercfg() and
// plan_name(), which do not come back here, so it cannot call itself.
PowercfgRunner PreviewPc::powercfg() {
    return [this](const std::vector<std::string>& args) -> Result<std::string> {
        if (args == active_scheme_args() && active_)
            return Result<std::string>::success("Power Scheme GUID: " + *active_ + "  (" + plan_name(*active_) + ")");
        if (args.size() != 4 || args[0] != "/qh")
            return ask_powercfg(args);
        const std::optional<std::string> active = active_plan();
        // SCHEME_CURRENT becomes the active plan's GUID, so both ways of naming that plan find the
        // same stored value.
        const std::string plan = ascii_lower(args[1]) == "scheme_current" && active ? *active : args[1];
        auto written = ac_values_.find({plan, args[2], args[3]});
        if (written != ac_values_.end()) {
            char answer[96];
            // A stored 100 is answered as 0x00000064. The battery line is always 0, since the map
            // holds plugged-in values only.
            std::snprintf(answer, sizeof(answer), "Current AC Power Setting Index: 0x%08x\nCurrent DC Power Setting Index: 0x%08x\n",
                          static_cast<unsigned>(written->second), 0u);
            return Result<std::string>::success(answer);
        }
        // A plan that is only previewed answers as the template it would be copied from.
        auto made = made_.find(plan);
        const std::string asked = made != made_.end() ? made->second : plan;
        // With no previewed switch the arguments go on unchanged, so memo_ sees the caller's own
        // question and not a second form with the GUID.
        if (!active_ && ascii_lower(args[1]) == "scheme_current")
            return ask_powercfg(args);
        return ask_powercfg({args[0], asked, args[2], args[3]});
    };
}

void PreviewPc::note(PlannedChange change) {
    // Setting something to what it already is leaves no entry.
    if (change.from != change.to)
        changes_.push_back(std::move(change));
}

std::vector<PlannedChange> PreviewPc::take_changes() {
    // The swap leaves changes_ empty for the next tweak.
    std::vector<PlannedChange> taken;
    taken.swap(changes_);
    return taken;
}
