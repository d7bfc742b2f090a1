#pragma once
// A model of powercfg for the tests: plans, the active plan, plugged-in and battery values per plan
// and hibernation, answering the command lines the program sends in powercfg's own output layout.
// The Windows stand-in (powercfg.exe in the test prefix) and the simulated PC both run this model,
// so both kinds of tests agree on what powercfg does.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct PowercfgOutput {
    std::uint32_t exit_code = 0;
    std::string out;
    std::string err;
};

struct PowerPlan {
    std::string guid;
    std::string name;
    bool hidden = false;  // a template that /list does not show (Ultimate Performance)
    // "subgroup setting" (GUID texts) -> plugged-in and battery index
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> values;
};

struct PowercfgState {
    std::vector<PowerPlan> plans;
    std::string active;
    bool hibernate = true;
    std::uint32_t created = 0;  // plans made by /duplicatescheme so far
    // Values written to the active plan are stored at once but take effect only when a plan is
    // made active again, as in Windows: true while such a write waits for it.
    bool unapplied = false;
};

class PowercfgModel {
public:
    // A fresh PC: Balanced (active), High performance and Power saver, the hidden Ultimate
    // Performance template, every setting of the catalog with Windows' defaults, hibernation on.
    static PowercfgState fresh_state();

    explicit PowercfgModel(PowercfgState state) : state_(std::move(state)) {}

    PowercfgOutput run(const std::vector<std::string>& args);
    const PowercfgState& state() const { return state_; }
    PowercfgState& state() { return state_; }

    // Called when /hibernate changes the setting (Windows also sets HibernateEnabled).
    std::function<void(bool)> on_hibernate;

    // Makes the registry hold what Windows keeps there of this state: the active plan, each plan's
    // name and stored indexes, each subgroup's and setting's definition. What the registry holds
    // already is not written again, and what `before` held that this state lacks is deleted.
    static void keep_in_registry(const PowercfgState& state, const PowercfgState* before);

    // The state as lines of text, and back; a text that does not parse gives a fresh state.
    static std::string save(const PowercfgState& state);
    static PowercfgState load(const std::string& text);

private:
    PowerPlan* find_plan(const std::string& guid_or_alias);
    PowercfgOutput list() const;
    PowercfgOutput query(const std::vector<std::string>& args);
    PowercfgOutput set_ac(const std::vector<std::string>& args);
    PowercfgOutput duplicate(const std::vector<std::string>& args);

    PowercfgState state_;
};
