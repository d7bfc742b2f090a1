#pragma once
// The command line's runs on the simulated PC, as the command-line tests drive them: the arguments
// through command_line_main, the report and the console lines read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace cli_test {

inline const char* const SETTINGS = "C:\\Deploy\\settings.json";
inline const char* const REPORT = "C:\\Deploy\\report.json";
inline const char* const PERSONALIZE = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A run of the program with these arguments; `another_instance`: the window or another run holds
// the rule of one at a time.
inline int run(std::vector<std::string> args, bool another_instance = false) {
    args.insert(args.begin(), "C:\\Zintra\\ZintraBoost.exe");
    return command_line_main(args, [another_instance](std::chrono::seconds) { return another_instance; });
}

inline std::string settings_text(const std::string& tweaks_on, const std::string& more = "") {
    return "{\"format\": \"ZintraBoost settings\", \"version\": 1, \"tweaks_on\": [" + tweaks_on + "]" + more + "}";
}

inline nlohmann::json report(const char* path = REPORT) {
    const std::optional<std::string> text = sim::file_content(path);
    if (!text) {
        ADD_FAILURE() << "no report";
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(*text);
}

inline const nlohmann::json* change_of(const nlohmann::json& report, const std::string& what) {
    for (const nlohmann::json& change : report["changes"])
        if (change["what"] == what)
            return &change;
    return nullptr;
}

inline const nlohmann::json* skip_of(const nlohmann::json& report, const std::string& what) {
    for (const nlohmann::json& skip : report["skipped"])
        if (skip["what"] == what)
            return &skip;
    return nullptr;
}

inline bool printed(const std::string& text) {
    const std::vector<std::string> lines = sim::console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A PC on which transparency is on and the mouse has the values Windows keeps: the tweaks that
// change them read Off.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("COMPUTERNAME", std::string("LAN-PC-07"));
        ASSERT_TRUE(write_value(RegRoot::HKCU, PERSONALIZE, "EnableTransparency", RegValue::Dword(1)).ok());
        const std::pair<const char*, const char*> mouse[] = {{"MouseThreshold1", "6"}, {"MouseThreshold2", "10"},
                                                             {"MouseSpeed", "1"}};
        for (const auto& [name, value] : mouse)
            ASSERT_TRUE(write_value(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str(value)).ok());
    }
    void TearDown() override { sim::reset(); }
};

}  // namespace cli_test
