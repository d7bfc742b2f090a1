// A bulk action's preview against what the action then really does: on seeded random PCs, the
// changes it lists are exactly the difference between the PC before and after the action, and the
// tweaks it lists are the tweaks the action switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "crash/start_pc.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "harness/tool_gate.h"
#include "sim/sim_pc.h"
#include "tweaks/bulk.h"
#include "tweaks/engine.h"
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/power_words.h"
#include "tweaks/preview.h"
#include "tweaks/windows_settings.h"
#include "ui/boost_page.h"

namespace {

// The plan whose values serve as the starting point for a plan that the action creates, see
// add_power_differences().
const char* const TEMPLATE_PLAN = "e9a42b02-d5df-448d-aa00-03f14749eb61";
// These places are written in lower case because they are compared with keys that have gone
// through lower(). The two that end in "|" are prefixes, followed by a program's path as the value
// name; the other two are whole places.
const char* const DEFENDER_PLACE = "hklm\\software\\microsoft\\windows defender\\exclusions\\paths|";
const char* const GPU_PLACE = "hkcu\\software\\microsoft\\directx\\usergpupreferences|";
const char* const DX_PLACE = "hkcu\\software\\microsoft\\directx\\usergpupreferences|directxuserglobalsettings";
const char* const HIBERNATE_PLACE = "hklm\\system\\currentcontrolset\\control\\power|hibernateenabled";

// What a user could find changed: the settings the tweaks touch, as the simulated PC keeps them.
struct PcState {
    // The members' initialisers read the simulated PC, so constructing a PcState is what takes the
    // snapshot. Where an object is constructed therefore decides which moment it records.
    std::map<std::string, RegValue> registry = sim::registry_snapshot();
    PowercfgState power = sim::powercfg_state();
    std::string overlay = sim::current_overlay();
    std::optional<AccessFlags> access = access_flags();
    std::optional<AnimationSwitches> animations = animation_switches();
};

// std::tolower is undefined for negative values other than EOF, so a char that may be signed has
// to pass through unsigned char first.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The comparison is made on text, so this wording has to agree with the preview's. The number 0
// gives 0 and the string "0" gives it in quotes, so a change of type shows. An empty optional and
// a value of kind Missing both read "not set".
std::string value_text(const std::optional<RegValue>& value) {
    if (!value || value->kind == RegValue::Kind::Missing)
        return "not set";
    switch (value->kind) {
    case RegValue::Kind::Dword: return std::to_string(value->dword);
    case RegValue::Kind::Str: return "\"" + value->str + "\"";
    case RegValue::Kind::Bin: return std::to_string(value->bin.size()) + " bytes";
    case RegValue::Kind::Missing: break;
    }
    return "not set";
}

// A game's GPU preference in the words of Windows' graphics settings.
std::string preference_text(const std::optional<RegValue>& value) {
    // Only the exact text is translated. A string with anything more in it is shown as it stands,
    // in quotes, by value_text().
    if (value && value->kind == RegValue::Kind::Str && value->str == "GpuPreference=2;")
        return "High performance";
    if (value && value->kind == RegValue::Kind::Str && value->str == "GpuPreference=1;")
        return "Power saving";
    return value_text(value);
}

// One change as the comparison sees it: the place without regard to case (the registry's names
// are not case-sensitive), the values exactly.
std::string change_line(const std::string& setting, const std::string& from, const std::string& to) {
    return lower(setting) + " | " + from + " | " + to;
}

// The result points into power.plans, so it is valid only while that state lives and its plans
// stay unchanged. It is null when the PC has no such plan.
const PowerPlan* plan_of(const PowercfgState& power, const std::string& guid) {
    for (const PowerPlan& plan : power.plans)
        if (plan.guid == guid)
            return &plan;
    return nullptr;
}

std::string quoted_plan_name(const PowercfgState& power, const std::string& guid) {
    const PowerPlan* plan = plan_of(power, guid);
    return "\"" + (plan ? plan->name : guid) + "\"";
}

// An overlay outside these three comes back as its own identifier, so a change to or from it still
// gives a line that can be compared.
std::string power_mode_name(const std::string& overlay) {
    if (overlay == "00000000-0000-0000-0000-000000000000")
        return "Balanced";
    if (overlay == "ded574b5-45a0-4f42-8737-46345c09c238")
        return "Best performance";
    if (overlay == "961cc777-2547-4f9d-8174-7d86181b8a7a")
        return "Best power efficiency";
    return overlay;
}

std::string shortcuts_text(const AccessFlags& flags) {
    // Only the bit of value 4 counts: 510 has it and reads "on", 506 lacks it and reads "off".
    // Flag words that differ in other bits alone give the same text, and differences() then lists
    // no change.
    const auto on = [](std::uint32_t word) { return (word & 4) ? std::string("on") : std::string("off"); };
    return "Sticky Keys " + on(flags[0]) + ", Filter Keys " + on(flags[1]) + ", Toggle Keys " + on(flags[2]);
}

// The DirectX text changes pair by pair: each pair whose value differs is a change of its own.
void add_dx_differences(const std::optional<RegValue>& old_value, const std::optional<RegValue>& new_value,
                        std::multiset<std::string>& lines) {
    // A missing value or one that is not a string yields no pairs, so the first text ever written
    // is listed pair by pair as coming from "not set". If a name occurs twice, emplace keeps the
    // first occurrence.
    const auto pairs = [](const std::optional<RegValue>& value) {
        std::map<std::string, std::string> found;
        if (value && value->kind == RegValue::Kind::Str)
            for (const auto& [name, setting] : dx_pairs(value->str))
                found.emplace(name, setting);
        return found;
    };
    const std::map<std::string, std::string> was = pairs(old_value);
    const std::map<std::string, std::string> is = pairs(new_value);
    // Going from "AutoHDREnable=1;SwapEffectUpgradeEnable=0;" to the same text with
    // SwapEffectUpgradeEnable=1 adds one line, "swapeffectupgradeenable | 0 | 1"; the pair that
    // kept its value adds nothing.
    for (const auto& [name, value] : is) {
        const auto old = was.find(name);
        if (old == was.end() || old->second != value)
            lines.insert(change_line(name, old == was.end() ? "not set" : old->second, value));
    }
}

void add_registry_differences(const PcState& before, const PcState& after, std::multiset<std::string>& lines) {
    // The union of both snapshots' places is walked, because a value the action created is found
    // only in the later one and a value it deleted only in the earlier one.
    std::set<std::string> places;
    for (const auto& [place, value] : before.registry)
        places.insert(place);
    for (const auto& [place, value] : after.registry)
        places.insert(place);
    for (const std::string& place : places) {
        const auto was = before.registry.find(place);
        const auto is = after.registry.find(place);
        const std::optional<RegValue> old_value =
            was == before.registry.end() ? std::nullopt : std::optional<RegValue>(was->second);
        const std::optional<RegValue> new_value =
            is == after.registry.end() ? std::nullopt : std::optional<RegValue>(is->second);
        // Equal text is not enough to skip a place: two binary values of the same length read
        // alike, for example "8 bytes", while their contents differ. Such a change is still
        // listed, with the same words on both sides.
        if (value_text(old_value) == value_text(new_value) && old_value == new_value)
            continue;
        const std::string key = lower(place);
        if (key == HIBERNATE_PLACE)
            continue;  // Windows' own record of hibernation, told by the hibernation line
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Only a new exclusion gets the "no" to "yes" wording; one that was removed or
        // altered falls through to the general line at the end of the loop.
        if (key.rfind(DEFENDER_PLACE, 0) == 0 && !old_value && new_value) {
            lines.insert(change_line("Excluded from Defender scans: " + key.substr(std::string(DEFENDER_PLACE).size()),
                                     "no", "yes"));
            continue;
        }
        // This has to come before the GPU preference test: the place of the global DirectX text
        // begins with the same prefix and would otherwise be reported as the preference of a game.
        if (key == DX_PLACE) {
            add_dx_differences(old_value, new_value, lines);
            continue;
        }
        if (key.rfind(GPU_PLACE, 0) == 0) {
            lines.insert(change_line("GPU preference of " + key.substr(std::string(GPU_PLACE).size()),
                                     preference_text(old_value), preference_text(new_value)));
            continue;
        }
        // Only the value's name is kept, so "hkcu\system\gameconfigstore|gamedvr_enabled" becomes
        // "gamedvr_enabled". Values of the same name under two keys can thus give identical lines,
        // and the multiset keeps both, so that a change missing from the preview is not hidden by
        // its twin.
        lines.insert(change_line(key.substr(key.rfind('|') + 1), value_text(old_value), value_text(new_value)));
    }
}

void add_power_differences(const PcState& before, const PcState& after, std::multiset<std::string>& lines) {
    // Each name is looked up in its own snapshot, since a plan made by the action is known only to
    // the later one and a renamed plan has a different name in each.
    if (before.power.active != after.power.active)
        lines.insert(change_line("Active power plan", quoted_plan_name(before.power, before.power.active),
                                 quoted_plan_name(after.power, after.power.active)));
    if (before.power.hibernate != after.power.hibernate)
        lines.insert(change_line("Hibernation", before.power.hibernate ? "on" : "off", after.power.hibernate ? "on" : "off"));
    // A plan that disappeared gets a line of its own, so an action that deletes one without the
    // preview saying so fails the comparison.
    for (const PowerPlan& plan : before.power.plans)
        if (!plan_of(after.power, plan.guid))
            lines.insert(change_line("deleted plan " + plan.guid, plan.name, "none"));
    for (const PowerPlan& plan : after.power.plans) {
        const PowerPlan* earlier = plan_of(before.power, plan.guid);
        if (!earlier)
            lines.insert(change_line("Power plan \"" + plan.name + "\"", "not on this PC", "a copy of Ultimate Performance"));
        else if (earlier->name != plan.name)
            lines.insert(change_line("Name of a power plan", "\"" + earlier->name + "\"", "\"" + plan.name + "\""));
        // A plan made by the action starts as a copy of the Ultimate Performance template.
        const PowerPlan* base = earlier ? earlier : plan_of(before.power, TEMPLATE_PLAN);
        // A key is a subgroup and a setting separated by a space; its values are the plugged-in
        // one first and the battery one second. Comparing a new plan with the template leaves only
        // what the action set on top of the copy. Without a base, each value counts as coming from
        // "not set".
        for (const auto& [key, values] : plan.values) {
            // Without a base the iterator is only a placeholder of the right type. It is not
            // dereferenced, because had is tested first wherever old is used.
            const auto old = base ? base->values.find(key) : plan.values.end();
            const bool had = base && old != base->values.end();
            if (had && old->second == values)
                continue;
            // The plugged-in wording below would not reveal a changed battery value, so it is
            // reported separately. The line carries no values; its presence alone makes a preview
            // without it fail to match.
            if (had && old->second.second != values.second)
                lines.insert(change_line("battery value " + key + " in " + plan.guid, "", ""));
            if (!had || old->second.first != values.first) {
                // Drops the subgroup and the space, leaving the setting's own identifier for the
                // name and the value text.
                const std::string setting = key.substr(key.find(' ') + 1);
                lines.insert(change_line(power_setting_name(setting) + " (plugged in) in the plan \"" + plan.name + "\"",
                                         had ? power_value_text(setting, old->second.first) : "not set",
                                         power_value_text(setting, values.first)));
            }
        }
    }
}

std::multiset<std::string> differences(const PcState& before, const PcState& after) {
    std::multiset<std::string> lines;
    add_registry_differences(before, after, lines);
    add_power_differences(before, after, lines);
    if (before.overlay != after.overlay)
        lines.insert(change_line("Power mode", power_mode_name(before.overlay), power_mode_name(after.overlay)));
    // The flags are optional, so they are compared only when both snapshots could read them. The
    // animation switches below follow the same rule.
    if (before.access && after.access && shortcuts_text(*before.access) != shortcuts_text(*after.access))
        lines.insert(change_line("Keyboard shortcuts of Sticky Keys, Filter Keys and Toggle Keys",
                                 shortcuts_text(*before.access), shortcuts_text(*after.access)));
    const auto switches = [](const AnimationSwitches& a) {
        return std::string(a.client_area ? "on" : "off") + ", " + (a.minimize_maximize ? "on" : "off");
    };
    if (before.animations && after.animations && switches(*before.animations) != switches(*after.animations))
        lines.insert(change_line("Window animations (client area, minimize and maximize)", switches(*before.animations),
                                 switches(*after.animations)));
    return lines;
}

// Brings the planned changes into the form that differences() uses, dropping which tweak each
// belongs to. A tweak with a problem and no changes adds nothing here; the test checks problems
// separately.
std::multiset<std::string> preview_lines(const ActionPreview& preview) {
    std::multiset<std::string> lines;
    for (const TweakPreview& tweak : preview)
        for (const PlannedChange& change : tweak.changes)
            lines.insert(change_line(change.setting, change.from, change.to));
    return lines;
}

// A multiset is walked in sorted order, so equal contents give equal text whatever order the
// changes came in, and a failed comparison prints as readable lines.
std::string joined(const std::multiset<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// The Windows update that puts some of the program's settings back: each recorded tweak is
// reverted behind the program's back (its record stays) with a chance of one in two.
void change_some_back(std::mt19937& random, const TweakEngine& engine, const std::optional<std::string>& game_folder) {
    for (const Tweak& tweak : engine.catalog) {
        // The coin is tossed only for recorded tweaks, because the left side is tested first. The
        // draws still repeat from run to run, since the generator is seeded.
        if (!applied_by_us(engine.backup, tweak.id) || !std::bernoulli_distribution(0.5)(random))
            continue;
        // The revert works on a copy of the backup, so whatever it removes there leaves the
        // engine's record intact. The engine's states are not updated either; the caller has to
        // rescan before they show what was put back.
        Backup scratch = engine.backup;
        (void)kind_ops(tweak.kind).revert(tweak, scratch, game_folder);
    }
}

enum class Action { ApplyRecommended, SwitchOnAgain, EveryTweakOn };

struct ActionRun {
    ActionPreview preview;
    ChangeLog log;
    std::multiset<std::string> changed;
};

// Previews the action and then runs it on the same engine, so both start from the same states. The
// preview has to come first, as it would otherwise describe a PC that is already changed.
ActionRun preview_then_run(Action action, TweakEngine& engine, const std::optional<std::string>& game_folder) {
    std::vector<size_t> every_tweak;
    for (size_t i = 0; i < engine.catalog.size(); i++)
        every_tweak.push_back(i);
    ActionRun run;
    switch (action) {
    case Action::ApplyRecommended: run.preview = preview_apply_recommended(engine, game_folder); break;
    case Action::SwitchOnAgain: run.preview = preview_switch_on_again(engine, game_folder); break;
    case Action::EveryTweakOn: run.preview = preview_apply_listed(engine, every_tweak, game_folder); break;
    }
    // Taken after the preview and right before the action, so the difference holds what the action
    // itself did.
    const PcState before;
    // Records each switch in the order it is reported, failures included. The lambda refers to the
    // local run, so it must not be called after this function returns.
    const SwitchTold log = [&run](const TweakChange& change) { run.log.push_back(change); };
    switch (action) {
    case Action::ApplyRecommended: (void)apply_recommended(engine, game_folder, {}, log); break;
    case Action::SwitchOnAgain: (void)switch_on_again(engine, game_folder, {}, log); break;
    case Action::EveryTweakOn: (void)apply_listed(engine, every_tweak, "done", game_folder, {}, log); break;
    }
    // The temporary PcState reads the simulated PC at this point, after the action has finished.
    run.changed = differences(before, PcState{});
    return run;
}

}  // namespace

TEST(BulkPreview, EqualsWhatTheActionChangesOnSeededPcs) {
    const struct {
        Action action;
        const char* name;
    } actions[] = {
        {Action::ApplyRecommended, "Apply all recommended"},
        {Action::SwitchOnAgain, "Switch them on again"},
        {Action::EveryTweakOn, "a settings file with every tweak on"},
    };
    // Totals over the 75 runs, three actions on 25 PCs each. They guard against a test that passes
    // only because the random PCs gave it nothing to compare.
    size_t changes_seen = 0, problems_seen = 0, plans_made = 0;
    for (const auto& action : actions) {
        for (unsigned seed = 1; seed <= 25; seed++) {
            SCOPED_TRACE(std::string(action.name) + ", PC of seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const StartPc start = build_start_pc(random);
            TweakEngine engine = load_tweak_engine(start.game_folder);
            // Switching on again needs tweaks that the program recorded and that are off now. So
            // the recommended ones are applied first, some are reverted without touching their
            // records, and the rescan lets the engine see it.
            if (action.action == Action::SwitchOnAgain) {
                (void)apply_recommended(engine, start.game_folder);
                change_some_back(random, engine, start.game_folder);
                rescan(engine, start.game_folder);
            }
            const ActionRun run = preview_then_run(action.action, engine, start.game_folder);

            EXPECT_EQ(joined(preview_lines(run.preview)), joined(run.changed));
            // The same tweaks in the same order, and a failure foreseen is a failure.
            std::vector<size_t> previewed, switched;
            for (const TweakPreview& tweak : run.preview) {
                previewed.push_back(tweak.index);
                // A tweak may be previewed with a problem instead of being left out. If the action
                // then reports that tweak, it must report a failure.
                if (!tweak.problem.empty()) {
                    problems_seen++;
                    for (const TweakChange& change : run.log) {
                        if (change.index == tweak.index) {
                            EXPECT_FALSE(change.ok) << engine.catalog[tweak.index].id << ": " << tweak.problem;
                        }
                    }
                }
            }
            for (const TweakChange& change : run.log)
                switched.push_back(change.index);
            EXPECT_EQ(previewed, switched);
            changes_seen += run.changed.size();
            // change_line() puts the setting in lower case, hence the lower-case prefix. It
            // matches the line of a newly made plan but not "active power plan" or "name of a
            // power plan".
            for (const std::string& line : run.changed)
                plans_made += line.rfind("power plan \"", 0) == 0;
        }
    }
    // The seeds reach what the table is for: many changes, foreseen failures and a plan made.
    EXPECT_GT(changes_seen, 200u);
    EXPECT_GT(problems_seen, 0u);
    EXPECT_GT(plans_made, 0u);
}

// What the user reads: one line per setting, from what to what.
TEST(BulkPreview, ShowsEachSettingFromWhatToWhat) {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    (void)write_value(RegRoot::HKCU, "Software\\Microsoft\\DirectX\\UserGpuPreferences", "DirectXUserGlobalSettings",
                      RegValue::Str("AutoHDREnable=1;SwapEffectUpgradeEnable=0;VRROptimizeEnable=0;"));
    // No game folder is given, which is what makes the two tweaks that need THE FINALS report the
    // problem checked at the end.
    TweakEngine engine = load_tweak_engine(std::nullopt);
    const ActionPreview preview = preview_apply_recommended(engine, std::nullopt);
    std::vector<std::string> lines;
    std::map<std::string, std::string> problems;
    for (const TweakPreview& tweak : preview) {
        for (const PlannedChange& change : tweak.changes)
            lines.push_back(planned_change_text(change));
        if (!tweak.problem.empty())
            problems[engine.catalog[tweak.index].id] = tweak.problem;
    }
    // Looks for the whole line, so the name, the old value and the new value all have to match.
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("SwapEffectUpgradeEnable: 0 -> 1"));
    EXPECT_TRUE(has("Power plan \"Zintra Boost (Ultimate Performance)\": not on this PC -> a copy of Ultimate "
                    "Performance"));
    EXPECT_TRUE(has("Active power plan: \"Balanced\" -> \"Zintra Boost (Ultimate Performance)\""));
    // The words the user reads for a power setting: its name and its values, in the plan it changes.
    EXPECT_TRUE(has("CPU boost mode (plugged in) in the plan \"Zintra Boost (Ultimate Performance)\": Enabled -> "
                    "Aggressive"));
    // For a tweak without a problem, operator[] yields an empty text, so the check fails with a
    // readable difference.
    EXPECT_EQ(problems["finals_gpu"], "THE FINALS was not found. Enter its folder in THE FINALS tab.");
    EXPECT_EQ(problems["defender_exclusion"], "THE FINALS was not found. Enter its folder in THE FINALS tab.");
    sim::reset();
}

// The Boost tab shows the preview while the mouse is on the apply button, and in the "What will
// change" list under the buttons once it is opened; the button itself still runs at one click.
TEST(BulkPreview, TheBoostTabShowsItOnHoverAndInItsList) {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    HeadlessUi ui(ImVec2(1000.0f, 3000.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    app.selected_tab = Tab::Boost;
    const auto draw = [&] { update(app, ui.fonts()); };
    ui.frame(draw);
    // The previews are read by a job. Without waiting for it, the note checked next could still be
    // the one about reading.
    finish_previews(app);
    EXPECT_EQ(boost_page(app.tweaks, app.changes).what_will_change_note, "");
    // The label contains the number of tweaks that are off, so it is taken from the page instead
    // of being written out here.
    const std::string apply = boost_page(app.tweaks, app.changes).apply.label;
    const std::string dvr_line =
        "    GameDVR_Enabled: not set -> 0";
    // Counts how often a label was drawn in the latest frame, which tells a text shown once from
    // one that the tooltip repeats.
    const auto shown = [&](const std::string& label) {
        const std::vector<std::string> labels = ui.labels();
        return std::count(labels.begin(), labels.end(), label);
    };
    ASSERT_TRUE(ui.shows("What will change"));
    EXPECT_EQ(shown(dvr_line), 0) << "the list starts closed, and nothing is hovered";

    ASSERT_TRUE(ui.hover(apply, draw));
    EXPECT_EQ(shown(dvr_line), 1) << "the tooltip of " << apply;
    // Their rows' titles, and the same again in the tooltip.
    EXPECT_EQ(shown("THE FINALS on the high-performance GPU"), 2);
    EXPECT_EQ(shown("THE FINALS + anti-cheat excluded from Defender scans"), 2);
    // Both tweaks of the game have this reason, yet the line is expected once.
    EXPECT_EQ(shown("    will not be switched on: THE FINALS was not found. Enter its folder in THE FINALS tab."), 1);

    // With the tooltip still up, its copy of the line would be counted along with the one in the
    // list.
    ASSERT_TRUE(ui.hover("Revert everything", draw));  // the tooltip goes
    ASSERT_TRUE(ui.click("What will change", draw));
    ui.frame(draw);
    EXPECT_EQ(shown(dvr_line), 1) << "the opened list";

    // One click must be enough. The registry then holds the 0 that the preview line announced.
    ASSERT_TRUE(ui.click(apply, draw));
    finish_engine_commands(ui, app);
    EXPECT_EQ(read_value(RegRoot::HKCU, "System\\GameConfigStore", "GameDVR_Enabled"), RegValue::Dword(0));
    sim::reset();
}

// The list's header is there with the buttons, before the previews are read, so that nothing
// below it moves when they come; until then, and when nothing would change, it says so.
TEST(BulkPreview, TheListsHeaderComesWithTheButtons) {
    const JobContext jobs{std::make_shared<BusyFlag>(), nullptr};
    TweakSlice slice(jobs);
    ChangeQueue queue(jobs);
    EXPECT_FALSE(boost_page(slice, queue).shows_what_will_change) << "no buttons while the first scan runs";
    // Stands in for the end of the first scan, since no scan runs in this test. The previews are
    // still unread at this point, which gives the "Reading" note.
    queue.first_scan_pending = false;
    EXPECT_TRUE(boost_page(slice, queue).shows_what_will_change);
    EXPECT_EQ(boost_page(slice, queue).what_will_change_note, "Reading what the buttons would change...");
    slice.previews_current = true;  // read, for an engine with every recommended tweak on
    EXPECT_EQ(boost_page(slice, queue).what_will_change_note, "Nothing: every recommended tweak is on.");
}

// The states a command leaves show at once, and the switches take clicks again: the previews are
// read beside the queue afterwards (their powercfg questions take about as long as a scan), and
// follow the new states.
TEST(BulkPreview, AreReadBesideTheQueueAfterTheStatesShow) {
    sim::reset();
    sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    HeadlessUi ui(ImVec2(1000.0f, 3000.0f));
    AppState app = make_test_app(ui, std::make_shared<RedrawSignal>());
    const size_t dvr = tweak_index(app.tweaks.engine.catalog, "game_dvr_off").value();
    // Tells whether a preview includes the Game DVR tweak. It has to be listed before the switch,
    // or its absence at the end would prove nothing.
    const auto listed = [&](const ActionPreview& preview) {
        return std::any_of(preview.begin(), preview.end(), [&](const TweakPreview& tweak) { return tweak.index == dvr; });
    };
    ASSERT_TRUE(listed(app.tweaks.previews.apply_recommended)) << "read after the first scan";
    {
        ToolGate gate;  // the previews' powercfg questions wait here
        // This tweak writes only the registry, so the closed gate does not hold it up; what stops
        // at the gate is the reading of the previews that follows.
        switch_tweak(app, dvr, true);
        // Collecting the finished switch is what lets the preview job start, so this repeats until
        // that job is under way. It gives up after 4000 passes of at least a millisecond, and the
        // check after the loop then has to catch a job that never started.
        for (int i = 0; i < 4000 && !app.tweaks.preview_job.in_flight(); i++) {
            collect_tweak_jobs(app);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(gate.wait_for_a_tool());
        // These checks belong inside the block: while the gate holds powercfg the previews cannot
        // be finished, so what shows here came before them.
        EXPECT_EQ(app.tweaks.engine.states[dvr], TweakState::Active) << "shown before the previews";
        EXPECT_EQ(app.status->text, "Game Bar recording off (Game DVR): on");
        EXPECT_TRUE(switches_enabled(app.changes)) << "the previews hold no button";
    }
    finish_engine_commands(ui, app);
    EXPECT_FALSE(listed(app.tweaks.previews.apply_recommended)) << "the previews follow the new state";
    sim::reset();
}
