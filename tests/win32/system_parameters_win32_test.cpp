// The accessibility keys, the animations, the mouse and high contrast as they are read from and
// written to SystemParametersInfo, on a PC whose answers the test gives: Wine answers 0 for every
// accessibility flag and cannot switch high contrast on, so it alone shows none of these rules.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/high_contrast.h"
#include "platform/high_contrast_answer.h"
#include "tweaks/system_parameter_settings.h"

namespace {

// A PC's settings as SystemParametersInfo keeps them. Like Windows, a query or a change fails when
// its size or cbSize is not the record's; every call is kept.
class ParametersPc {
public:
    // Each record starts with its own size, as get() copies the kept record out whole and the
    // caller's cbSize is overwritten with the one kept here.
    ParametersPc() {
        sticky.cbSize = sizeof sticky;
        filter.cbSize = sizeof filter;
        toggle.cbSize = sizeof toggle;
        animation.cbSize = sizeof animation;
        contrast.cbSize = sizeof contrast;
    }

    STICKYKEYS sticky{};
    FILTERKEYS filter{};
    TOGGLEKEYS toggle{};
    BOOL client_area = TRUE;
    ANIMATIONINFO animation{};
    HIGHCONTRASTW contrast{};
    // In the order SPI_SETMOUSE takes them: first threshold, second threshold, speed.
    int mouse[3] = {};
    std::set<UINT> refused;  // actions that fail

    // The save flags are kept beside the action, so that a test can tell a saved and announced
    // change from a silent one.
    struct Call {
        UINT action, save;
    };
    // In the order the calls came, with refused ones included.
    std::vector<Call> calls;

    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // where it is.
    SystemParameters parameters() {
        return [this](UINT action, UINT size, void* data, UINT save) { return call(action, size, data, save); };
    }

    // The actions alone, for comparing the order of a whole sequence of calls.
    std::vector<UINT> actions() const {
        std::vector<UINT> done;
        for (const Call& c : calls)
            done.push_back(c.action);
        return done;
    }

private:
    // Both sizes have to match: the size argument and the cbSize the caller put in its buffer. A
    // caller that leaves cbSize at 0 gets false, and its buffer is not touched.
    template <class Record>
    static bool get(const Record& kept, UINT size, void* data) {
        if (size != sizeof(Record) || static_cast<Record*>(data)->cbSize != sizeof(Record))
            return false;
        std::memcpy(data, &kept, sizeof(Record));
        return true;
    }
    // The whole record is replaced, not just its flags. A caller that fills in dwFlags alone would
    // therefore set the filter keys' wait and bounce times to 0, which is how the tests notice a
    // change made without reading the record first.
    template <class Record>
    static bool set(Record& kept, UINT size, const void* data) {
        if (size != sizeof(Record) || static_cast<const Record*>(data)->cbSize != sizeof(Record))
            return false;
        std::memcpy(&kept, data, sizeof(Record));
        return true;
    }

    // The call is noted before the refusal is decided, so a refused action still shows up as the
    // last one tried.
    bool call(UINT action, UINT size, void* data, UINT save) {
        calls.push_back({action, save});
        if (refused.count(action))
            return false;
        switch (action) {
        case SPI_GETSTICKYKEYS: return get(sticky, size, data);
        case SPI_GETFILTERKEYS: return get(filter, size, data);
        case SPI_GETTOGGLEKEYS: return get(toggle, size, data);
        case SPI_GETANIMATION: return get(animation, size, data);
        case SPI_GETHIGHCONTRAST: return get(contrast, size, data);
        case SPI_SETSTICKYKEYS: return set(sticky, size, data);
        case SPI_SETFILTERKEYS: return set(filter, size, data);
        case SPI_SETTOGGLEKEYS: return set(toggle, size, data);
        case SPI_SETANIMATION: return set(animation, size, data);
        case SPI_GETCLIENTAREAANIMATION:
            *static_cast<BOOL*>(data) = client_area;
            return true;
        case SPI_SETCLIENTAREAANIMATION:  // the value itself, not a pointer to it
            // The pointer's own bits are the switch: TRUE arrives as the address 1, and following
            // it would crash.
            client_area = static_cast<BOOL>(reinterpret_cast<INT_PTR>(data));
            return true;
        case SPI_SETMOUSE:
            std::memcpy(mouse, data, sizeof mouse);
            return true;
        // An action that is not modelled fails like a refused one, so code that starts using
        // another action shows up in the tests.
        default: return false;
        }
    }
};

// The first flag stores the change in the user's profile, the second tells running programs about
// it with WM_SETTINGCHANGE.
constexpr UINT SAVE_AND_ANNOUNCE = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

}  // namespace

TEST(AccessibilityKeys, EachFlagWordComesFromItsOwnQuery) {
    ParametersPc pc;
    // Three different values, so that two queries mixed up with each other cannot pass.
    pc.sticky.dwFlags = 0x1F2;
    pc.filter.dwFlags = 0x7E;
    pc.toggle.dwFlags = 0x1A;
    EXPECT_EQ(access_flags_from(pc.parameters()), (AccessFlags{0x1F2, 0x7E, 0x1A}));
    for (UINT refused : {SPI_GETSTICKYKEYS, SPI_GETFILTERKEYS, SPI_GETTOGGLEKEYS}) {
        // The assignment replaces the set, so just one query fails in each round. One missing flag
        // word is enough to void the whole answer.
        pc.refused = {refused};
        EXPECT_FALSE(access_flags_from(pc.parameters()).has_value()) << refused;
    }
}

TEST(AccessibilityKeys, OnlyTheHotKeyBitChangesAndEachWriteIsSavedAndAnnounced) {
    ParametersPc pc;
    pc.sticky.dwFlags = 0x1F2;  // hot key off
    pc.filter.dwFlags = 0x7E;   // hot key on
    pc.filter.iWaitMSec = 1000;
    pc.filter.iBounceMSec = 250;
    pc.toggle.dwFlags = 0x1A;   // hot key off
    // The hot key is bit 0x4, and only that bit is taken from each argument. 0x1F2 gains it and
    // becomes 0x1F6, 0x7E loses it and becomes 0x7A, and 0xFFFF adds nothing but 0x4 to 0x1A,
    // giving 0x1E.
    ASSERT_TRUE(set_shortcut_flags_with(pc.parameters(), 0x4, 0x0, 0xFFFF).ok());
    EXPECT_EQ(pc.sticky.dwFlags, 0x1F6u);
    EXPECT_EQ(pc.filter.dwFlags, 0x7Au);
    EXPECT_EQ(pc.toggle.dwFlags, 0x1Eu);
    EXPECT_EQ(pc.filter.iWaitMSec, 1000u);  // the rest of each record as it was
    EXPECT_EQ(pc.filter.iBounceMSec, 250u);
    for (const ParametersPc::Call& call : pc.calls)
        if (call.action == SPI_SETSTICKYKEYS || call.action == SPI_SETFILTERKEYS || call.action == SPI_SETTOGGLEKEYS)
            EXPECT_EQ(call.save, SAVE_AND_ANNOUNCE) << call.action;
    // All three records are read before the first one is written, so a query that fails is noticed
    // while nothing has changed yet.
    EXPECT_EQ(pc.actions(), (std::vector<UINT>{SPI_GETSTICKYKEYS, SPI_GETFILTERKEYS, SPI_GETTOGGLEKEYS,
                                               SPI_SETSTICKYKEYS, SPI_SETFILTERKEYS, SPI_SETTOGGLEKEYS}));

    // A refused write stops the ones after it.
    ParametersPc refusing;
    refusing.toggle.dwFlags = 0x1A;
    refusing.refused = {SPI_SETFILTERKEYS};
    const Status refused = set_shortcut_flags_with(refusing.parameters(), 0x4, 0x4, 0x4);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Windows refused the keyboard accessibility change");
    // The sticky keys were written before the refusal and keep the new value, 0 with 0x4 added;
    // nothing is rolled back. The toggle keys, third in line, still have their old 0x1A.
    EXPECT_EQ(refusing.sticky.dwFlags, 0x4u);
    EXPECT_EQ(refusing.toggle.dwFlags, 0x1Au);
    EXPECT_EQ(refusing.calls.back().action, static_cast<UINT>(SPI_SETFILTERKEYS));
}

TEST(Animations, BothSwitchesAreReadAndWrittenApart) {
    struct Case {
        BOOL client_area;
        int min_animate;
    };
    // The two switches are opposite in both cases, so reading or writing one in place of the other
    // fails.
    for (const Case c : {Case{TRUE, 0}, Case{FALSE, 1}}) {
        ParametersPc pc;
        pc.client_area = c.client_area;
        pc.animation.iMinAnimate = c.min_animate;
        const std::optional<AnimationSwitches> read = animation_switches_from(pc.parameters());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->client_area, c.client_area != FALSE);
        EXPECT_EQ(read->minimize_maximize, c.min_animate != 0);

        // Each switch is turned to its opposite: on and off become off and on in the first case,
        // the reverse in the second.
        ASSERT_TRUE(set_animation_switches_with(pc.parameters(), !c.client_area, c.min_animate == 0).ok());
        EXPECT_EQ(pc.client_area != FALSE, !c.client_area);
        EXPECT_EQ(pc.animation.iMinAnimate, c.min_animate == 0 ? 1 : 0);
        EXPECT_EQ(pc.calls.back().save, SAVE_AND_ANNOUNCE);
        // The two writes are the last two calls, and this check does not depend on which of them
        // comes first.
        EXPECT_EQ(pc.calls[pc.calls.size() - 2].save, SAVE_AND_ANNOUNCE);
    }
    for (UINT refused : {SPI_GETCLIENTAREAANIMATION, SPI_GETANIMATION}) {
        ParametersPc pc;
        pc.refused = {refused};
        EXPECT_FALSE(animation_switches_from(pc.parameters()).has_value()) << refused;
    }
    for (UINT refused : {SPI_SETCLIENTAREAANIMATION, SPI_SETANIMATION}) {
        ParametersPc pc;
        pc.refused = {refused};
        const Status status = set_animation_switches_with(pc.parameters(), false, true);
        // Either refusal alone makes the whole change fail, with the same message for both.
        ASSERT_FALSE(status.ok()) << refused;
        EXPECT_EQ(status.error(), "Windows refused the animation change");
    }
}

TEST(MouseParameters, ThresholdsAndSpeedGoInThatOrderSavedAndAnnounced) {
    ParametersPc pc;
    apply_mouse_parameters_with(pc.parameters(), 6, 10, 1);
    EXPECT_EQ(pc.mouse[0], 6);
    EXPECT_EQ(pc.mouse[1], 10);
    EXPECT_EQ(pc.mouse[2], 1);
    // One call carries all three numbers, so they cannot be applied in part.
    ASSERT_EQ(pc.calls.size(), 1u);
    EXPECT_EQ(pc.calls[0].save, SAVE_AND_ANNOUNCE);
}

// While the mode is on, each of the palette's colours is the theme's colour of its own role.
TEST(HighContrast, TheThemesColoursWhileTheModeIsOnAndNothingWhileItIsOff) {
    // Every index gives a colour of its own, so a role read from the wrong index shows.
    // COLOR_WINDOW is 5 and gives 5, 105, 195.
    const SystemColour colour = [](int index) { return RGB(index, 100 + index, 200 - index); };
    // The same formula as an Rgb, which is what the palette holds after the COLORREF has been
    // taken apart; red and blue swapped would fail the comparison.
    const auto of = [](int index) { return Rgb{static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(100 + index),
                                               static_cast<std::uint8_t>(200 - index)}; };
    const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    ParametersPc pc;
    pc.contrast.dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
    const std::optional<SystemColours> on = high_contrast_colours_from(pc.parameters(), colour);
    ASSERT_TRUE(on.has_value());
    EXPECT_TRUE(same(on->window, of(COLOR_WINDOW)));
    EXPECT_TRUE(same(on->window_text, of(COLOR_WINDOWTEXT)));
    EXPECT_TRUE(same(on->button_face, of(COLOR_BTNFACE)));
    EXPECT_TRUE(same(on->button_text, of(COLOR_BTNTEXT)));
    EXPECT_TRUE(same(on->highlight, of(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(same(on->highlight_text, of(COLOR_HIGHLIGHTTEXT)));
    EXPECT_TRUE(same(on->gray_text, of(COLOR_GRAYTEXT)));
    EXPECT_TRUE(same(on->hot_light, of(COLOR_HOTLIGHT)));

    // The mode depends on HCF_HIGHCONTRASTON alone; a theme that is merely available must not
    // change the palette.
    pc.contrast.dwFlags = HCF_AVAILABLE | HCF_HOTKEYACTIVE;  // every other flag, the mode off
    EXPECT_FALSE(high_contrast_colours_from(pc.parameters(), colour).has_value());
    pc.contrast.dwFlags = HCF_HIGHCONTRASTON;
    // The mode is on here, but a query that fails counts as off.
    pc.refused = {SPI_GETHIGHCONTRAST};
    EXPECT_FALSE(high_contrast_colours_from(pc.parameters(), colour).has_value());
}
