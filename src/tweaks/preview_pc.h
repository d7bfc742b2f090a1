#pragma once
// The PC as a bulk action would leave it, worked out without changing anything: reads come from
// Windows until a previewed switch has "written" the place, and every such write that changes
// something is kept as one planned change. The kinds' preview steps use it the way their apply
// steps use Windows, so that what the user is shown before a click is what the click does.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "power/power.h"
#include "reg/registry.h"
#include "tweaks/catalog.h"

inline constexpr size_t PREVIEW_POWERCFG_AT_ONCE = 4;

// One setting a switch would change: where it is, what it holds now and what it would hold.
struct PlannedChange {
    std::string setting;
    std::string from;
    std::string to;
};

// "{setting}: {from} -> {to}", as the preview and the history of changes word a change.
std::string planned_change_text(const PlannedChange& change);

class PreviewPc {
public:
    // Asks the powercfg questions a preview of these tweaks is likely to ask, a few at a time
    // (each that runs holds a thread and a child process), before it asks them one after another:
    // the active plan, the plan list, and each power setting in the active plan and in the
    // template a new plan would copy.
    void ask_ahead(const std::vector<Tweak>& tweaks);
    // Asks for the active plan's whole listing, in one powercfg start, before a preview of one
    // switch in that plan: it names the plan and holds the values the preview reads.
    void ask_active_plan_ahead();

    RegValue read_value(RegRoot root, const std::string& path, const std::string& name);
    // Kept as a change under `setting` (the value's name when empty) when it differs from now;
    // without `kept`, the kind tells the change in words of its own.
    void write_value(RegRoot root, const std::string& path, const std::string& name, const RegValue& value,
                     const std::string& setting = "", bool kept = true);

    // Power plans: the active one and the plans there are, after what was previewed so far.
    std::optional<std::string> active_plan();
    bool plan_exists(const std::string& guid);
    // The plan's name as powercfg lists it ("Balanced"); its GUID when it has none.
    std::string plan_name(const std::string& guid);
    void make_plan(const std::string& guid, const std::string& template_guid, const std::string& name);
    void rename_plan(const std::string& guid, const std::string& name);
    void activate_plan(const std::string& guid);
    // A plugged-in value of the active plan, and its change.
    AcValue ac_value(const std::string& subgroup, const std::string& setting);
    void set_ac_value(const std::string& subgroup, const std::string& setting, std::uint32_t value);
    // powercfg as it would answer after the previewed changes: the active plan and the plugged-in
    // values, so that a kind's own detection can run on the previewed PC.
    PowercfgRunner powercfg();

    // Every other kind of change, kept when `from` and `to` differ.
    void note(PlannedChange change);
    // The changes kept since the last take, in order.
    std::vector<PlannedChange> take_changes();

private:
    Result<std::string> ask_powercfg(const std::vector<std::string>& args);
    std::string plan_label(const std::string& guid);

    // powercfg alone: a preview names the plans in the PC's language, which only powercfg's own
    // answers hold (the registry's answers carry no names).
    PowercfgMemo memo_{PowerReads::ToolsOnly};
    std::map<std::tuple<RegRoot, std::string, std::string>, RegValue> registry_;
    std::optional<std::string> active_;
    std::map<std::string, std::string> made_;   // plan made -> the template it copies
    std::map<std::string, std::string> names_;  // plans made or renamed -> their name
    std::map<std::tuple<std::string, std::string, std::string>, std::uint32_t> ac_values_;
    std::vector<PlannedChange> changes_;
};
