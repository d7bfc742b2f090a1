// The program ended at any moment of a change: at every step the simulated PC keeps (each Windows
// change, each part of a file write, each rename), the next start and "Revert everything" give
// back the PC as it was, and first_scan.json is the old record or the new one, never a cut-off file.
#include <gtest/gtest.h>

#include <functional>

#include "sim/sim_pc.h"
#include "tweaks/bulk.h"

namespace {

const char* const GAME = "D:\\Games\\THE FINALS";
const char* const FIRST_SCAN = "C:\\Users\\gamer\\AppData\\Roaming\\ZintraBoost\\first_scan.json";

class KilledMidway : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        sim::set_environment("ProgramFiles(x86)", "C:\\Program Files (x86)");
    }
    void TearDown() override {
        sim::set_change_observer(nullptr);
        sim::reset();
    }

    // What the PC keeps after each step of `action`, and before the first.
    static std::vector<std::string> kept_during(const std::function<void()>& action) {
        std::vector<std::string> kept{sim::lasting_state()};
        sim::set_change_observer([&](const std::string&) { kept.push_back(sim::lasting_state()); });
        action();
        sim::set_change_observer(nullptr);
        return kept;
    }

    // The Windows side of the PC: registry values, plans with their values, the active plan, the
    // live pointer values.
    static std::string windows_now() {
        PowercfgState power = sim::powercfg_state();
        power.created = 0;  // how many plans were ever made is powercfg's own count, not a setting
        const std::array<int, 3> mouse = sim::mouse_parameters();
        std::string text = PowercfgModel::save(power) + std::to_string(mouse[0]) + " " + std::to_string(mouse[1]) +
                           " " + std::to_string(mouse[2]) + "\n";
        for (const auto& [name, value] : sim::registry_snapshot())
            text += name + "=" + std::to_string(static_cast<int>(value.kind)) + ":" + std::to_string(value.dword) +
                    ":" + value.str + "\n";
        return text;
    }

    // Every stop of `action` is followed by a fresh start and "Revert everything", which must give
    // back `before`.
    static void expect_reverted_from_every_stop(const std::optional<std::string>& game, const std::string& before,
                                                const std::function<void()>& action) {
        const std::vector<std::string> kept = kept_during(action);
        ASSERT_GT(kept.size(), 3u);
        for (size_t stop = 0; stop < kept.size(); stop++) {
            ASSERT_TRUE(sim::restore_lasting_state(kept[stop]));
            TweakEngine engine = load_tweak_engine(game);
            (void)revert_all(engine, game);
            EXPECT_EQ(windows_now(), before) << "ended after step " << stop;
        }
    }
};

}  // namespace

TEST_F(KilledMidway, FirstScanIsTheOldRecordOrTheNewOne) {
    const std::optional<std::string> none;
    const std::string lacking = "{\n  \"date\": \"2026-11-02\",\n  \"states\": {\n    \"game_mode\": true\n  }\n}";
    for (const std::optional<std::string>& old : {none, std::optional<std::string>(lacking)}) {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        if (old)
            sim::add_file(FIRST_SCAN, *old);
        const std::vector<std::string> kept = kept_during([] { (void)load_tweak_engine(std::nullopt); });
        const std::optional<std::string> written = sim::file_content(FIRST_SCAN);
        ASSERT_TRUE(written && written != old);
        for (size_t stop = 0; stop < kept.size(); stop++) {
            ASSERT_TRUE(sim::restore_lasting_state(kept[stop]));
            const std::optional<std::string> found = sim::file_content(FIRST_SCAN);
            EXPECT_TRUE(found == old || found == written) << "ended after step " << stop << ": " << found.value_or("");
        }
    }
}

TEST_F(KilledMidway, ThePlanTheProgramMadeIsDeleted) {
    TweakEngine engine = load_tweak_engine(std::nullopt);
    const size_t plan = *tweak_index(engine.catalog, "power_plan");
    expect_reverted_from_every_stop(std::nullopt, windows_now(),
                                    [&] { (void)set_tweak(engine, plan, true, std::nullopt); });
}

TEST_F(KilledMidway, TheDefenderExclusionsTheProgramAddedAreRemoved) {
    sim::add_folder(GAME);
    sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat_EOS");
    TweakEngine engine = load_tweak_engine(std::string(GAME));
    const size_t defender = *tweak_index(engine.catalog, "defender_exclusion");
    expect_reverted_from_every_stop(std::string(GAME), windows_now(),
                                    [&] { (void)set_tweak(engine, defender, true, std::string(GAME)); });
}

TEST_F(KilledMidway, ThePointerValuesGoLiveAgain) {
    const char* const values[][2] = {{"MouseThreshold1", "6"}, {"MouseThreshold2", "10"}, {"MouseSpeed", "1"}};
    for (const auto& [name, value] : values)  // what the PC boots with
        ASSERT_TRUE(write_value(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str(value)).ok());
    TweakEngine engine = load_tweak_engine(std::nullopt);
    const size_t mouse = *tweak_index(engine.catalog, "mouse_accel_off");
    const std::string before = windows_now();
    ASSERT_TRUE(set_tweak(engine, mouse, true, std::nullopt).ok);
    ASSERT_NE(windows_now(), before);
    expect_reverted_from_every_stop(std::nullopt, before,
                                    [&] { (void)set_tweak(engine, mouse, false, std::nullopt); });
}
