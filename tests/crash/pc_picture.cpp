/*
 * Flattens the registry, power and desktop state of the simulated PC into one sorted map from item
 * name to text, and compares two such maps. take_picture copies the state at the moment of the
 * call, so a picture taken before a session stays fixed while the PC changes. Prefixes in the
 * names keep items of different sources apart, and differences relies on an item getting the same
 * name in both pictures.
 */
#include "crash/pc_picture.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "entry/event_source.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"
#include "tweaks/windows_settings.h"
#include "tweaks/kinds/dx_setting_kind.h"

namespace {

// The kind is part of the text, so a Dword 1 and a Str "1" compare as different.
std::string value_text(const RegValue& value) {
    switch (value.kind) {
    case RegValue::Kind::Dword:
        return "Dword " + std::to_string(value.dword);
    case RegValue::Kind::Str:
        return "Str \"" + value.str + "\"";
    case RegValue::Kind::Bin: {
        std::string text = "Bin";
        for (std::uint8_t byte : value.bin)
            text += " " + std::to_string(byte);
        return text;
    }
    case RegValue::Kind::Missing:
        break;
    }
    return "Missing";
}

void add_power(PcPicture& picture) {
    const PowercfgState power = sim::powercfg_state();
    picture["active power plan"] = power.active;
    picture["hibernation"] = power.hibernate ? "on" : "off";
    for (const PowerPlan& plan : power.plans) {
        picture["power plan " + plan.guid] = plan.name + (plan.hidden ? " (hidden)" : "");
        // Each setting is an item of its own under its plan's GUID, so one changed value gives one
        // line in differences.
        for (const auto& [setting, values] : plan.values)
            picture["power setting " + plan.guid + " " + setting] =
                std::to_string(values.first) + " plugged in, " + std::to_string(values.second) + " on battery";
    }
    picture["power mode"] = sim::current_overlay();
}

void add_desktop(PcPicture& picture) {
    // Flags that cannot be read leave the item out, and differences then shows "(none)" for that
    // side.
    if (const std::optional<AccessFlags> flags = access_flags())
        picture["keyboard accessibility flags"] =
            std::to_string((*flags)[0]) + " " + std::to_string((*flags)[1]) + " " + std::to_string((*flags)[2]);
    if (const std::optional<AnimationSwitches> switches = animation_switches())
        picture["animations"] = std::string(switches->client_area ? "on" : "off") + " " +
                                (switches->minimize_maximize ? "on" : "off");
    const std::array<int, 3> mouse = sim::mouse_parameters();
    picture["mouse parameters"] =
        std::to_string(mouse[0]) + " " + std::to_string(mouse[1]) + " " + std::to_string(mouse[2]);
}

std::string lower_ascii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// DirectXUserGlobalSettings is a list of settings in which Windows does not care for the order; a
// switch puts its setting back at the end of the list, so the list is compared as a set.
std::string dx_settings_text(const RegValue& value) {
    if (value.kind != RegValue::Kind::Str)
        return value_text(value);
    std::set<std::string> pairs;
    for (size_t start = 0; start < value.str.size();) {
        // After the last ';' find gives npos, which min cuts to the length: "A=1;B=0" gives the
        // pairs 0 to 3 and 4 to 7, then start is 8 and the loop ends.
        const size_t end = std::min(value.str.find(';', start), value.str.size());
        pairs.insert(value.str.substr(start, end - start));
        start = end + 1;
    }
    std::string text = "settings";
    for (const std::string& pair : pairs)
        text += " " + pair;
    return text;
}

}  // namespace

PcPicture take_picture() {
    PcPicture picture;
    const std::string dx_name = "HKCU\\" + lower_ascii(std::string(GPU_PREFERENCES_KEY) + "|" + DX_GLOBAL_SETTINGS);
    // The closing '|' ends the key's name, so a longer key that merely begins the same is still
    // compared.
    const std::string event_source = "HKLM\\" + lower_ascii(std::string(EVENT_SOURCE_KEY) + "|");
    for (const auto& [name, value] : sim::registry_snapshot()) {
        if (name.rfind(event_source, 0) == 0)
            continue;  // the program's own, as its files are: where Windows finds its events' texts
        picture["registry " + name] = name == dx_name ? dx_settings_text(value) : value_text(value);
    }
    add_power(picture);
    add_desktop(picture);
    return picture;
}

std::vector<std::string> differences(const PcPicture& before, const PcPicture& after) {
    std::map<std::string, std::pair<std::string, std::string>> changed;
    for (const auto& [name, value] : before)
        changed[name].first = value;
    for (const auto& [name, value] : after)
        changed[name].second = value;
    std::vector<std::string> lines;
    for (const auto& [name, values] : changed) {
        const bool was = before.count(name) != 0;
        const bool is = after.count(name) != 0;
        // Presence is tested as well because an absent item has an empty text in `changed`: one
        // that was "" and is now gone would otherwise pass as unchanged.
        if (was == is && values.first == values.second)
            continue;
        lines.push_back(name + ": " + (was ? values.first : "(none)") + " -> " + (is ? values.second : "(none)"));
    }
    return lines;
}
