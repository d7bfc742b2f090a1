/*
 * Looks up advice for a startup item by searching its name and command for known fragments. The
 * rows are tried from top to bottom and the first hit ends the search, so the order of the table
 * is part of the result.
 */
#include "startup/hints.h"

#include <initializer_list>

#include "text/lower_case.h"

namespace {

struct HintRow {
    std::initializer_list<const char*> patterns;  // lower case
    bool keep_on;
    const char* text;
};

// Checked in this order; the first row that matches decides.
const HintRow HINT_ROWS[] = {
    {{"csp-verifier", "cspverifier"}, false,
     "Community Skill Platform anti-cheat (CS:GO community platform, signed). Only needed while you play there"},
    {{"securityhealth"}, true, "Windows Security icon: keep on"},
    {{"rtkaud", "realtek"}, true, "Realtek audio: keep on"},
    {{"nvidia", "nvbackend", "nvcpl"}, true, "NVIDIA driver tools: keep on"},
    {{"radeon", "amd software", "amdrsserv"}, true, "AMD driver tools: keep on"},
    {{"lghub", "g hub", "razer", "synapse", "steelseries", "icue", "corsair", "wooting", "glorious"}, true,
     "Mouse / keyboard software: keep on if you use its DPI or profiles"},
    {{"discord"}, false, "Discord: safe to switch off, open it when you need it"},
    {{"steam"}, false, "Steam: safe to switch off, it opens when you start a game"},
    {{"epicgameslauncher", "epic games"}, false, "Epic Games Launcher: safe to switch off"},
    {{"spotify"}, false, "Spotify: safe to switch off"},
    {{"onedrive"}, false, "OneDrive: syncs files in the background. Switch off if you don't use it"},
    {{"msedge", "edge"}, false, "Microsoft Edge pre-loading: safe to switch off"},
    {{"teams"}, false, "Microsoft Teams: safe to switch off"},
    {{"obs"}, false, "OBS: safe to switch off, open it when you record"},
};

}  // namespace

std::optional<StartupHint> hint_for(const StartupEntry& entry) {
    // Lowered to suit the lower-case patterns. The command counts too: an item named "Update" that
    // runs from a Discord folder still gets the Discord row.
    const std::string key = unicode_lower(entry.name + " " + entry.command);
    // An item that matches both "corsair" and "steam" gets the keep-on text, as that row stands
    // earlier. A broad pattern such as "edge" therefore belongs below the more specific ones.
    for (const HintRow& row : HINT_ROWS)
        for (const char* pattern : row.patterns)
            if (key.find(pattern) != std::string::npos)
                return StartupHint{row.text, row.keep_on};
    return std::nullopt;
}
