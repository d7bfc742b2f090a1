// What an apply records when Windows answers oddly or not at all, and the exact values it writes.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "tweaks/apply_revert.h"

namespace {

const std::string GAME = "D:\\Games\\THE FINALS";

class ApplyRecords : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
        // One state per catalog entry, so every index that tweak_index returns is valid in states
        // too.
        engine_.states.assign(engine_.catalog.size(), TweakState::Off);
    }
    void TearDown() override { sim::reset(); }
    Outcome set(const char* id, bool on) {
        // value() throws on an id the catalog lacks, so a misspelled id fails the test instead of
        // switching another tweak.
        return set_tweak(engine_, tweak_index(engine_.catalog, id).value(), on, game_);
    }

    TweakEngine engine_ = TweakEngine{catalog(), {}, 0.0, {}, {}, {}, false, {}};
    Backup& backup_ = engine_.backup;
    std::optional<std::string> game_ = GAME;
};

}  // namespace

TEST_F(ApplyRecords, AnimationsUnreadableCountAsOn) {
    sim::set_animation_switches(std::nullopt);
    ASSERT_TRUE(set("animations_off", true).ok);
    EXPECT_EQ(backup_.animations, (std::optional<std::pair<bool, bool>>(std::make_pair(true, true))));
}

TEST_F(ApplyRecords, HibernationCountsAsOnUnlessTheValueIsDwordZero) {
    // Both type and number matter: text "0" and a binary zero byte still count as on, as does
    // DWORD 2.
    const std::pair<RegValue, bool> cases[] = {
        {RegValue::Missing(), true}, {RegValue::Dword(0), false}, {RegValue::Dword(2), true},
        {RegValue::Str("0"), true},  {RegValue::Bin({0}), true},
    };
    for (const auto& [value, was_on] : cases) {
        // Emptied for each case, so the value checked below was recorded by this pass and not left
        // by the one before.
        backup_ = Backup{};
        ASSERT_TRUE(write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled", value).ok());
        ASSERT_TRUE(set("hibernate_off", true).ok);
        EXPECT_EQ(backup_.hibernate_was_on, std::optional<bool>(was_on));
    }
}

TEST_F(ApplyRecords, GpuPreferenceTextPerExecutable) {
    sim::add_file(GAME + "\\Discovery.exe");
    ASSERT_TRUE(set("finals_gpu", true).ok);
    // The value's name is the executable's full path, and the text must match up to its closing
    // semicolon.
    EXPECT_EQ(read_value(RegRoot::HKCU, "Software\\Microsoft\\DirectX\\UserGpuPreferences", GAME + "\\Discovery.exe"),
              RegValue::Str("GpuPreference=2;"));
}
