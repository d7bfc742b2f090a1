#include <gtest/gtest.h>

#include <vector>

#include "app/tabs.h"
#include "window/shortcuts.h"
#include "window/text_size.h"

TEST(TextSize, StepsRunFromEightyToTwoHundredPercent) {
    std::vector<int> up{80};
    while (larger_text(up.back()) != up.back())
        up.push_back(larger_text(up.back()));
    EXPECT_EQ(up, (std::vector<int>{80, 90, 100, 110, 125, 140, 160, 180, 200}));

    std::vector<int> down{200};
    while (smaller_text(down.back()) != down.back())
        down.push_back(smaller_text(down.back()));
    EXPECT_EQ(down, (std::vector<int>{200, 180, 160, 140, 125, 110, 100, 90, 80}));

    struct Case {
        int remembered, step;
    };
    for (const Case c : {Case{100, 100}, Case{130, 125}, Case{0, 80}, Case{-5, 80}, Case{5000, 200}, Case{95, 90}}) {
        SCOPED_TRACE(c.remembered);
        EXPECT_EQ(text_step(c.remembered), c.step);
    }
    EXPECT_EQ(larger_text(130), 140);  // from the nearest step
}

TEST(Shortcuts, CtrlKeysStepTabsAndTextSize) {
    struct Case {
        unsigned key;
        bool ctrl, shift, alt;
        Shortcut expected;
    };
    const Case cases[] = {
        {0x09, true, false, false, Shortcut::NextTab},       // Ctrl+Tab
        {0x09, true, true, false, Shortcut::PreviousTab},    // Ctrl+Shift+Tab
        {0x09, false, false, false, Shortcut::None},         // Tab alone moves between controls
        {0xBB, true, false, false, Shortcut::TextLarger},    // Ctrl+=
        {0xBB, true, true, false, Shortcut::TextLarger},     // Ctrl++ on a US layout
        {0x6B, true, false, false, Shortcut::TextLarger},    // Ctrl and the keypad's +
        {0xBD, true, false, false, Shortcut::TextSmaller},   // Ctrl+-
        {0x6D, true, false, false, Shortcut::TextSmaller},   // keypad -
        {0x30, true, false, false, Shortcut::TextNormal},    // Ctrl+0
        {0x60, true, false, false, Shortcut::TextNormal},    // keypad 0
        {0x30, false, false, false, Shortcut::None},         // a plain 0 is typed
        {0xBB, true, false, true, Shortcut::None},           // AltGr
        {0x41, true, false, false, Shortcut::None},          // Ctrl+A belongs to text fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shortcut_for(c.key, c.ctrl, c.shift, c.alt), c.expected);
    }
}

TEST(Shortcuts, TabStepsGoRoundTheTabBar) {
    EXPECT_EQ(tab_beside(Tab::Overview, 1), Tab::Boost);
    EXPECT_EQ(tab_beside(Tab::Boost, -1), Tab::Overview);
    EXPECT_EQ(tab_beside(Tab::History, 1), Tab::Overview);
    EXPECT_EQ(tab_beside(Tab::Overview, -1), Tab::History);
}
