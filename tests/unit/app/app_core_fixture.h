#pragma once
// The app core as the window builds it, without a window: its jobs wake the test instead, and the
// frames take their results as the window's frames do.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/app_start.h"
#include "app/headless.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace app_test {

inline const char* const GAME_EXE = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\THE FINALS\\Discovery.exe";
inline const char* const GAME_FOLDER = "C:\\Program Files (x86)\\Steam\\steamapps\\common\\THE FINALS";
inline const char* const RUN_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class WindowlessApp : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // Transparency on and the mouse values Windows keeps: the tweaks that change them read Off.
        ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                "EnableTransparency", RegValue::Dword(1)).ok());
        const std::pair<const char*, const char*> mouse[] = {{"MouseThreshold1", "6"}, {"MouseThreshold2", "10"},
                                                             {"MouseSpeed", "1"}};
        for (const auto& [name, value] : mouse)
            ASSERT_TRUE(write_value(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str(value)).ok());
    }
    void TearDown() override {
        if (app)
            settle();
        app.reset();
        sim::reset();
    }

    // Builds the app as the program's start does and lets it start its readings.
    AppState& start() {
        app.emplace(create_app_state(context));
        start_background_readings(*app, context);
        return *app;
    }
    // Takes the finished jobs' results as the frame does until no command, probe or cleaning runs.
    void settle() {
        (void)::settle(*app, waker, [&] {
            return !engine_busy(*app) && !app->pc_facts.probe.in_flight() && !app->cleaner.run.in_flight();
        });
    }
    std::string status() const { return app->status ? app->status->text : "(no status line)"; }

    JobWaker waker;
    CreationContext context{{}, waker.signal(), false, true};
    std::optional<AppState> app;
};

}  // namespace app_test
