#include <gtest/gtest.h>

#include "reg/registry.h"
#include "sim/sim_pc.h"
#include "window/window_prefs.h"

namespace {

class WindowPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

RegValue remembered(const char* name) {
    return read_value(RegRoot::HKCU, "Software\\ZintraBoost", name);
}

const PixelRect MAIN_WORK{0, 0, 1920, 1040};
const PixelRect LEFT_WORK{-1366, 0, 0, 728};

}  // namespace

TEST_F(WindowPrefsTest, SavedPlaceSizeStateAndTextSizeComeBack) {
    WindowPrefs prefs;
    prefs.place = PixelRect{-1200, 40, -300, 700};  // on a monitor left of the main one
    prefs.maximized = true;
    prefs.text_percent = 125;
    ASSERT_TRUE(save_window_prefs(prefs).ok());

    EXPECT_EQ(remembered("WindowLeft"), RegValue::Dword(static_cast<std::uint32_t>(-1200)));
    EXPECT_EQ(remembered("WindowTop"), RegValue::Dword(40));
    EXPECT_EQ(remembered("WindowWidth"), RegValue::Dword(900));
    EXPECT_EQ(remembered("WindowHeight"), RegValue::Dword(660));
    EXPECT_EQ(remembered("WindowMaximized"), RegValue::Dword(1));
    EXPECT_EQ(remembered("TextSize"), RegValue::Dword(125));

    const WindowPrefs loaded = load_window_prefs();
    ASSERT_TRUE(loaded.place);
    EXPECT_EQ(*loaded.place, *prefs.place);
    EXPECT_TRUE(loaded.maximized);
    EXPECT_EQ(loaded.text_percent, 125);
}

TEST_F(WindowPrefsTest, NothingOrDamagedValuesGiveTheFirstPlaceAndNormalText) {
    WindowPrefs loaded = load_window_prefs();
    EXPECT_FALSE(loaded.place);
    EXPECT_FALSE(loaded.maximized);
    EXPECT_EQ(loaded.text_percent, 100);

    const char* const key = "Software\\ZintraBoost";
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowLeft", RegValue::Dword(10)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowTop", RegValue::Str("10")).ok());  // not a DWORD
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowWidth", RegValue::Dword(800)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowHeight", RegValue::Dword(600)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "TextSize", RegValue::Dword(1000)).ok());
    loaded = load_window_prefs();
    EXPECT_FALSE(loaded.place);
    EXPECT_EQ(loaded.text_percent, 200);  // the largest step

    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowTop", RegValue::Dword(10)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKCU, key, "WindowWidth", RegValue::Dword(0)).ok());
    EXPECT_FALSE(load_window_prefs().place);
}

TEST_F(WindowPrefsTest, AFailedWriteIsReported) {
    sim::deny_key_writes(RegRoot::HKCU, "Software\\ZintraBoost");
    WindowPrefs prefs;
    prefs.place = PixelRect{0, 0, 800, 600};
    EXPECT_FALSE(save_window_prefs(prefs).ok());
}

TEST(RememberedPlace, IsUsedOnlyOnAMonitorThatIsStillThere) {
    struct Case {
        const char* what;
        std::optional<PixelRect> place;
        std::vector<PixelRect> works;
        std::optional<PixelRect> used;
    };
    const Case cases[] = {
        {"nothing remembered", std::nullopt, {MAIN_WORK}, std::nullopt},
        {"on the main monitor", PixelRect{100, 80, 1016, 839}, {MAIN_WORK}, PixelRect{100, 80, 1016, 839}},
        {"on the left monitor, still plugged in", PixelRect{-1200, 40, -300, 700}, {MAIN_WORK, LEFT_WORK},
         PixelRect{-1200, 40, -300, 700}},
        {"on the left monitor, unplugged", PixelRect{-1200, 40, -300, 700}, {MAIN_WORK}, std::nullopt},
        {"a sliver left on the main monitor", PixelRect{-900, 40, 10, 700}, {MAIN_WORK}, std::nullopt},
        {"mostly off the main monitor's right edge", PixelRect{1500, 100, 2400, 800}, {MAIN_WORK},
         PixelRect{1020, 100, 1920, 800}},
        {"larger than the screen now is", PixelRect{0, 0, 1920, 1040}, {PixelRect{0, 0, 1366, 728}},
         PixelRect{0, 0, 1366, 728}},
        {"across two monitors: the one with more of it", PixelRect{-400, 100, 600, 700}, {MAIN_WORK, LEFT_WORK},
         PixelRect{0, 100, 1000, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPrefs prefs;
        prefs.place = c.place;
        EXPECT_EQ(usable_place(prefs, c.works), c.used);
    }
}
