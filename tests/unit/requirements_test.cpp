// The one readiness model behind the Overview's "THE FINALS ready?" rows and THE FINALS tab's
// requirement rows: both views must agree on which requirements show and whether each is met.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/requirements.h"
#include "ui/finals_page.h"
#include "app/carry_out.h"
#include "ui/overview_checks.h"

namespace {

// Takes every input by position, and three of the five are TriState in a row, so a swapped pair
// would still compile. The order is memory integrity running, its switch, test signing, debugger,
// Secure Boot.
Readiness readiness(TriState hvci, bool switched_on, TriState test_signing, TriState debugger, TriState secure_boot) {
    Readiness r;
    r.hvci_running = hvci;
    r.mi_switched_on = switched_on;
    r.test_signing = test_signing;
    r.kernel_debugger = debugger;
    r.secure_boot = secure_boot;
    return r;
}

// One shown requirement: THE FINALS tab's state word and the Overview's badge.
struct Shown {
    const char* tab_state;
    const char* overview_badge;
};

}  // namespace

// Runs one Readiness through both views and compares them row by row with a single expected list,
// so a rule changed in one view alone fails here.
TEST(Requirements, BothViewsShowTheSameRequirementsWithTheSameVerdicts) {
    const TriState On = TriState::On, Off = TriState::Off, Unknown = TriState::Unknown;
    struct Case {
        const char* what;
        Readiness r;
        std::vector<Shown> shown;  // in display order
    };
    // An Unknown test signing or debugger state removes its row, while an Unknown Secure Boot
    // keeps one as NOT SUPPORTED. Memory integrity falls back to its switch only when the kernel
    // gives no answer: Unknown with the switch on reads ON, but Off with the switch on still reads
    // OFF. Its unmet badge is LOW where the others show FIX.
    const Case cases[] = {
        {"everything met", readiness(On, true, Off, Off, On), {{"ON", "OK"}, {"ON", "OK"}, {"ON", "OK"}, {"ON", "OK"}}},
        {"nothing met", readiness(Off, false, On, On, Off),
         {{"OFF", "LOW"}, {"OFF", "FIX"}, {"OFF", "FIX"}, {"OFF", "FIX"}}},
        {"kernel silent, switch on", readiness(Unknown, true, Unknown, Unknown, Unknown),
         {{"ON", "OK"}, {"NOT SUPPORTED", "N/A"}}},
        {"kernel silent, switch off", readiness(Unknown, false, Unknown, Unknown, On), {{"OFF", "LOW"}, {"ON", "OK"}}},
        {"waiting for a restart", readiness(Off, true, Off, Unknown, On), {{"OFF", "LOW"}, {"ON", "OK"}, {"ON", "OK"}}},
    };
    for (const Case& c : cases) {
        const std::vector<RequirementRow> tab = requirement_rows(c.r);
        std::vector<CheckLine> overview = readiness_check_rows(c.r, std::nullopt);
        overview.pop_back();  // the game row is the Overview's own
        // Both sizes are asserted before the loop, because it indexes the two row lists by the
        // position in the expected list.
        ASSERT_EQ(tab.size(), c.shown.size()) << c.what;
        ASSERT_EQ(overview.size(), c.shown.size()) << c.what;
        for (size_t i = 0; i < c.shown.size(); i++) {
            EXPECT_STREQ(tab[i].state, c.shown[i].tab_state) << c.what << ", row " << i;
            EXPECT_STREQ(check_badge(overview[i].verdict, overview[i].minor).text, c.shown[i].overview_badge)
                << c.what << ", row " << i;
        }
    }
}

TEST(Requirements, OnlyAnUnmetRequirementSaysWhereToChangeIt) {
    // Every input is set to its bad value and none is Unknown, so all four requirements appear and
    // each one is unmet.
    const std::vector<Requirement> unmet =
        requirements(readiness(TriState::Off, false, TriState::On, TriState::On, TriState::Off));
    ASSERT_EQ(unmet.size(), 4u);
    for (const Requirement& req : unmet) {
        if (req.id == RequirementId::SecureBoot)  // the BIOS note of THE FINALS tab says where, not the row
            EXPECT_STREQ(req.hint, "") << req.title;
        else
            EXPECT_STRNE(req.hint, "") << req.title;
    }
    const std::vector<Requirement> met =
        requirements(readiness(TriState::On, true, TriState::Off, TriState::Off, TriState::On));
    for (const Requirement& req : met) {
        EXPECT_STREQ(req.hint, "") << req.title;
        EXPECT_EQ(req.link, SettingsLink::None) << req.title;
    }
    // Not supported is not a fault: no hint either.
    EXPECT_STREQ(requirements(Readiness{}).back().hint, "");
}

// The link follows the same verdict as the row: a kernel answer of On or Off decides alone, and
// the switch counts only for Unknown. With Off and the switch on, the link stays.
TEST(Requirements, CoreIsolationLinkOnlyWhileMemoryIntegrityIsNotMet) {
    struct Case {
        TriState hvci;
        bool switched_on;
        bool link;
    };
    const Case cases[] = {
        {TriState::On, false, false},
        {TriState::Unknown, true, false},
        {TriState::Unknown, false, true},
        {TriState::Off, true, true},
        {TriState::Off, false, true},
    };
    for (const Case& c : cases) {
        Readiness r;
        r.hvci_running = c.hvci;
        r.mi_switched_on = c.switched_on;
        // Relies on memory integrity being the first requirement, which the next check confirms
        // before the link is judged.
        const Requirement mi = requirements(r).front();
        EXPECT_EQ(mi.id, RequirementId::MemoryIntegrity);
        EXPECT_EQ(mi.link == SettingsLink::CoreIsolation, c.link) << static_cast<int>(c.hvci) << c.switched_on;
        // The Overview's button follows the same link.
        const CheckLine row = readiness_check_rows(r, std::nullopt).front();
        EXPECT_EQ(row.action == CheckAction::OpenCoreIsolation, c.link);
    }
    // The link and the button's action each have their own lookup, so both are held to the same
    // target.
    EXPECT_STREQ(settings_link_uri(SettingsLink::CoreIsolation), "windowsdefender://coreisolation");
    EXPECT_STREQ(check_action_target(CheckAction::OpenCoreIsolation), "windowsdefender://coreisolation");
}
