/*
 * Turns the GUIDs of power settings and plans, and the values of those settings, into text by
 * looking them up in two fixed tables. Matching is exact, letter case included. What a table does
 * not hold comes back as it was passed in, a value as its plain number, so the callers always get
 * something to show.
 */
#include "tweaks/power_words.h"

#include <utility>
#include <vector>

#include "power/power.h"

namespace {

struct PowerWords {
    const char* setting;
    const char* name;
    std::vector<const char*> values;  // by value from 0; empty: a percentage
};

// Built once at first use and never changed, so the pointers words_of() hands out stay valid.
const std::vector<PowerWords>& power_words() {
    static const std::vector<PowerWords> words = {
        {"be337238-0d82-4146-a960-4f3749d470c7", "CPU boost mode",
         {"Disabled", "Enabled", "Aggressive", "Efficient Enabled", "Efficient Aggressive", "Aggressive At Guaranteed",
          "Efficient Aggressive At Guaranteed"}},
        {"36687f9e-e3a5-4dbf-b1dc-15eb381c6863", "CPU energy preference", {}},
        {"36687f9e-e3a5-4dbf-b1dc-15eb381c6864", "CPU energy preference of the efficiency cores", {}},
        {"0cc5b647-c1df-4637-891a-dec35c318583", "CPU cores kept unparked", {}},
        {"48e6b7a6-50f5-4782-a5d4-53bb8f07e226", "USB selective suspend", {"off", "on"}},
        {"ee12f906-d277-404b-b6da-e5fa1a576df5", "PCI Express link power saving", {"off", "Moderate", "Maximum"}},
    };
    return words;
}

const PowerWords* words_of(const std::string& setting) {
    for (const PowerWords& words : power_words())
        if (setting == words.setting)
            return &words;
    return nullptr;
}

}  // namespace

std::string plan_name_of(const std::string& plan) {
    static const std::vector<std::pair<const char*, const char*>> names = {
        {BALANCED_SCHEME, "Balanced"},
        {"8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c", "High performance"},
        {"a1841308-3541-4fab-bc81-f71556f20b4a", "Power saver"},
        {ULTIMATE_TEMPLATE, "Ultimate Performance"},
        {ULTIMATE_PLAN_GUID, ULTIMATE_PLAN_NAME},
    };
    for (const auto& [guid, name] : names)
        if (plan == guid)
            return name;
    return plan;
}

std::string power_setting_name(const std::string& setting) {
    const PowerWords* words = words_of(setting);
    return words ? words->name : setting;
}

std::string power_value_text(const std::string& setting, std::uint32_t value) {
    const PowerWords* words = words_of(setting);
    if (!words)
        return std::to_string(value);
    // No upper limit is applied: 100 reads "100 %" and 250 would read "250 %".
    if (words->values.empty())
        return std::to_string(value) + " %";
    // The bounds check comes before the index: for USB selective suspend 1 gives "on", while 2 is
    // past its two words and gives "2".
    return value < words->values.size() ? words->values[value] : std::to_string(value);
}
