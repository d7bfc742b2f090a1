// The first-scan step of a start: what the fresh scan saw becomes the record.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "tweaks/engine.h"

namespace {

class FirstScanStart : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("APPDATA", "C:\\Users\\gamer\\AppData\\Roaming");
    }
    void TearDown() override { sim::reset(); }
};

}  // namespace

TEST_F(FirstScanStart, ActiveAndWaitingForRestartCountAsOn) {
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers", "HwSchMode",
                            RegValue::Dword(2)).ok());
    sim::set_gpu_scheduling(GpuScheduling{true, false});  // supported, not running yet
    const TweakEngine engine = load_tweak_engine(std::nullopt);
    ASSERT_EQ(engine.states[1], TweakState::PendingRestart);

    EXPECT_EQ(engine.first_scan.date, "2026-12-15");
    ASSERT_EQ(engine.first_scan.states.size(), 22u);
    const std::pair<const char*, bool> seen[] = {
        {"hags", true},                   // PendingRestart
        {"game_mode", true},              // Active: both values absent count as 1
        {"power_throttling_off", false},  // Off
        {"finals_gpu", false},            // Off: no game folder
    };
    for (const auto& [id, on] : seen)
        EXPECT_EQ(engine.first_scan.states.at(id), on) << id;

    sim::set_gpu_scheduling(GpuScheduling{false, false});
    sim::set_environment("APPDATA", "C:\\Users\\other\\AppData\\Roaming");  // a first start again
    EXPECT_FALSE(load_tweak_engine(std::nullopt).first_scan.states.at("hags"));  // NotAvailable
}
