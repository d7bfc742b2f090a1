/*
 * Checks how the PC's readiness is worked out and how folder text given by the user becomes a game
 * folder. readiness_from maps two registry values and two kernel answers to a Readiness, and
 * check_readiness gets the same inputs from the simulated PC. apply_hvci_fallback may then fill a
 * gap from the probe, and the memory integrity rules judge the result. Throughout, an answer that
 * could not be had stays Unknown and is not turned into Off. The folder tests cover the cleaning
 * of clipboard text and the walk up to the folder that holds the game's exe.
 */
#include <gtest/gtest.h>

#include "game/folder_input.h"
#include "sysfacts/readiness.h"
#include "sim/sim_pc.h"

namespace {

class ReadinessTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

// For failure messages; a value that is neither On nor Off prints as Unknown.
const char* name(TriState t) {
    return t == TriState::On ? "On" : t == TriState::Off ? "Off" : "Unknown";
}

}  // namespace

TEST(ReadinessMapping, RegistryValuesAndKernelAnswers) {
    struct Case {
        RegValue secure_boot;
        RegValue mi;
        // In these cases bit 0x400 decides hvci and bit 0x2 decides test_signing, each by itself:
        // 0x401 gives On and Off, 0x2 gives Off and On, 0x402 gives On for both. Without a value
        // both are Unknown.
        std::optional<std::uint32_t> options;
        std::optional<bool> debugger;
        bool mi_on;
        TriState secure, hvci, test_signing, kernel_debugger;
    };
    // Only a Dword of 1 counts as on. A Dword of 2 is Off, while a text or binary "1" has the
    // wrong type and leaves secure boot Unknown. The memory integrity switch is a plain bool, so
    // there the wrong type reads as false.
    const Case cases[] = {
        {RegValue::Dword(1), RegValue::Dword(1), 0x401, false, true, TriState::On, TriState::On, TriState::Off,
         TriState::Off},
        {RegValue::Dword(0), RegValue::Dword(0), 0x2, true, false, TriState::Off, TriState::Off, TriState::On,
         TriState::On},
        {RegValue::Dword(2), RegValue::Dword(2), 0x0, false, false, TriState::Off, TriState::Off, TriState::Off,
         TriState::Off},
        // Nothing answered: Unknown everywhere, never Off; the switch reads as off.
        {RegValue::Missing(), RegValue::Missing(), std::nullopt, std::nullopt, false, TriState::Unknown,
         TriState::Unknown, TriState::Unknown, TriState::Unknown},
        {RegValue::Str("1"), RegValue::Str("1"), 0x402, std::nullopt, false, TriState::Unknown, TriState::On,
         TriState::On, TriState::Unknown},
        {RegValue::Bin({1, 0, 0, 0}), RegValue::Bin({1, 0, 0, 0}), std::nullopt, true, false, TriState::Unknown,
         TriState::Unknown, TriState::Unknown, TriState::On},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        const Readiness r = readiness_from(c.secure_boot, c.mi, c.options, c.debugger);
        EXPECT_EQ(r.mi_switched_on, c.mi_on) << i;
        EXPECT_EQ(r.secure_boot, c.secure) << i << " " << name(r.secure_boot);
        EXPECT_EQ(r.hvci_running, c.hvci) << i << " " << name(r.hvci_running);
        EXPECT_EQ(r.test_signing, c.test_signing) << i;
        EXPECT_EQ(r.kernel_debugger, c.kernel_debugger) << i;
    }
}

TEST_F(ReadinessTest, CheckReadsTheTwoValuesAndTheKernel) {
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                            "UEFISecureBootEnabled", RegValue::Dword(0)).ok());
    ASSERT_TRUE(write_value(RegRoot::HKLM,
                            "SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity",
                            "Enabled", RegValue::Dword(1)).ok());
    sim::set_code_integrity(0x400);
    // One kernel answer is missing while the other is there; the two must not affect each other.
    sim::set_kernel_debugger(std::nullopt);
    const Readiness r = check_readiness();
    EXPECT_TRUE(r.mi_switched_on);
    EXPECT_EQ(r.secure_boot, TriState::Off);  // a Dword 0 is off, not unknown
    EXPECT_EQ(r.hvci_running, TriState::On);
    EXPECT_EQ(r.test_signing, TriState::Off);
    EXPECT_EQ(r.kernel_debugger, TriState::Unknown);

    // A legacy-BIOS PC without the value.
    sim::reset();
    EXPECT_EQ(check_readiness().secure_boot, TriState::Unknown);
}

TEST(ReadinessFallback, ProbeFillsOnlyAnUnknownKernelAnswer) {
    struct Case {
        TriState kernel;
        std::optional<TriState> probe;  // nothing: no probe facts yet
        TriState expected;
    };
    const Case cases[] = {
        {TriState::Unknown, std::nullopt, TriState::Unknown}, {TriState::Unknown, TriState::On, TriState::On},
        {TriState::Unknown, TriState::Off, TriState::Off},    {TriState::Unknown, TriState::Unknown, TriState::Unknown},
        {TriState::Off, TriState::On, TriState::Off},         {TriState::On, TriState::Off, TriState::On},
    };
    for (const Case& c : cases) {
        Readiness r;
        r.hvci_running = c.kernel;
        std::optional<ProbeFacts> facts;
        // The optional stays empty when the case has no probe, which differs from a probe that ran
        // and answered Unknown. The media part of the facts is left empty, as the fallback is
        // about hvci alone.
        if (c.probe)
            facts = ProbeFacts{{}, *c.probe};
        // The kernel's own answer wins even when the probe says the opposite: Off with a probe's
        // On stays Off.
        apply_hvci_fallback(r, facts);
        EXPECT_EQ(r.hvci_running, c.expected) << name(c.kernel) << " " << (c.probe ? name(*c.probe) : "none");
    }
}

TEST(ReadinessRules, MemoryIntegrityMetAndRestartHint) {
    struct Case {
        TriState hvci;
        bool switched_on;
        bool met;
        bool waits_for_restart;
    };
    // The requirement is met when memory integrity runs, whatever the switch says, or when the
    // running state is Unknown and the switch is on. The restart hint needs a definite Off with
    // the switch on, so Unknown does not send the user to a restart.
    const Case cases[] = {
        {TriState::On, false, true, false},      {TriState::On, true, true, false},
        {TriState::Unknown, true, true, false},  {TriState::Unknown, false, false, false},
        {TriState::Off, true, false, true},      {TriState::Off, false, false, false},
    };
    for (const Case& c : cases) {
        Readiness r;
        r.hvci_running = c.hvci;
        r.mi_switched_on = c.switched_on;
        EXPECT_EQ(memory_integrity_met(r), c.met) << name(c.hvci) << c.switched_on;
        EXPECT_EQ(memory_integrity_waits_for_restart(r), c.waits_for_restart) << name(c.hvci) << c.switched_on;
    }
}

TEST(FolderInput, ClipboardTextRule) {
    // 32768 units followed by three others: the text is cut after 32768, and the "bcd" shows if
    // the cut comes late.
    std::u16string long_text(32768, u'a');
    long_text += u"bcd";
    // Spaces and line ends around the path go, spaces inside stay. The second case passes its
    // length of 9, since the constructor would otherwise stop at the zero unit that the case is
    // about; the rule ends the text there.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"  C:\\Games\\THE FINALS \r\n", "C:\\Games\\THE FINALS"},
        {std::u16string(u"D:\\x\0rest", 9), "D:\\x"},
        {u"\xD800 x", "\xEF\xBF\xBD x"},  // an unpaired surrogate becomes U+FFFD
        {u"\x00e9t\x00e9", "\xC3\xA9t\xC3\xA9"},
        {long_text, std::string(32768, 'a')},
        {u"", ""},
    };
    for (const auto& [units, expected] : cases)
        EXPECT_EQ(clipboard_folder_text(units), expected);
}

TEST_F(ReadinessTest, UseThisWalksUpToTheNearestGameFolder) {
    sim::add_file("C:\\Games\\THE FINALS\\Discovery.exe");
    sim::add_file("C:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64\\Discovery.exe");
    sim::add_file("C:\\Discovery.exe");
    sim::add_folder("E:\\Other\\Discovery.exe");  // a folder with the exe's name does not count
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    std::string deep = "C:\\Games\\THE FINALS";
    // 200 levels of 201 characters each add 40200 characters, beyond the 32767 that a Windows path
    // can have.
    for (int level = 0; level < 200; level++)
        deep += "\\" + std::string(200, 'a');
    // The nearest folder with the exe wins: from Win64 it is Win64 itself, but from Binaries, one
    // level higher, the walk passes Discovery and ends at THE FINALS. A path to the exe itself
    // gives its folder.
    const Case cases[] = {
        {"  \"C:\\Games\\THE FINALS\\Discovery.exe\"  ", "C:\\Games\\THE FINALS"},
        // Longer than any path Windows opens, in many levels or in one name: the levels that no
        // folder can have are passed over and the walk still reaches the game.
        {deep, "C:\\Games\\THE FINALS"},
        {"C:\\Games\\THE FINALS\\" + std::string(40000, 'a'), "C:\\Games\\THE FINALS"},
        {"C:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64\\Discovery.exe",
         "C:\\Games\\THE FINALS\\Discovery\\Binaries\\Win64"},
        {"C:\\Games\\THE FINALS\\Discovery\\Binaries", "C:\\Games\\THE FINALS"},
        {"C:\\Games\\Other\\Deeper", "C:\\"},  // walks up to and including the drive root
        {"E:\\Other\\Discovery.exe", std::nullopt},
        {"Q:\\does\\not\\exist", std::nullopt},
        {"\"\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepted_game_folder(c.input), c.expected) << c.input.substr(0, 80);
}
