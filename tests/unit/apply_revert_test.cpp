#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>

#include "powercfg/powercfg_model.h"
#include "sim/sim_pc.h"
#include "tweaks/apply_revert.h"
#include "tweaks/bulk.h"
#include "tweaks/kinds/dx_setting_kind.h"
#include "tweaks/kinds/defender_exclusion_kind.h"
#include "tweaks/records/backup_file.h"

namespace {

// The fixture puts this path into the simulated APPDATA variable, and BACKUP_FILE is built from
// it, so the tests look for the record where the program writes it.
const std::string APPDATA = "C:\\Users\\gamer\\AppData\\Roaming";
const std::string BACKUP_FILE = APPDATA + "\\ZintraBoost\\backup.json";
const std::string GAME = "D:\\Games\\THE FINALS";
// Each excluded folder is one value under this HKLM key: the folder path is the value's name and
// its data is a DWORD 0.
const std::string DEFENDER_KEY = "SOFTWARE\\Microsoft\\Windows Defender\\Exclusions\\Paths";
const char* const HIGH_PERFORMANCE = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";

// Windows as the user sees it. Where the program knowingly changes the form but not the meaning
// (an expandable string comes back as a plain one, a pair moves to the end of the DirectX string,
// HibernateEnabled appears when hibernation is switched back on), the snapshot keeps the meaning.
struct WindowsState {
    // The keys have the form root, path, a bar, then the value name, with path and name in lower
    // case, as the two keys erased in windows_now show.
    std::map<std::string, RegValue> registry;
    std::vector<std::pair<std::string, std::string>> dx_pairs;
    bool hibernation_off = false;
    std::string active_plan;
    // One entry per plan holds the GUID, the name and the setting values. A plan left behind or
    // renamed therefore counts as a difference, and so does a change in the order of the plans.
    std::vector<std::tuple<std::string, std::string, std::map<std::string, std::pair<std::uint32_t, std::uint32_t>>>> plans;
    std::string overlay;
    std::optional<AccessFlags> access;
    bool client_area = false, minimize = false;

    // A field added to this struct must also be compared here and reported in describe. Left out
    // here, a change would pass unseen; left out there, the test would fail with an empty
    // explanation.
    bool operator==(const WindowsState& o) const {
        return registry == o.registry && dx_pairs == o.dx_pairs && hibernation_off == o.hibernation_off &&
               active_plan == o.active_plan && plans == o.plans && overlay == o.overlay && access == o.access &&
               client_area == o.client_area && minimize == o.minimize;
    }
};

WindowsState windows_now() {
    WindowsState w;
    w.registry = sim::registry_snapshot();
    // The DirectX text leaves the plain registry comparison because its pairs are compared below
    // instead. Left in, a revert that only moves a pair would count as a change.
    const std::string dx_key = "HKCU\\software\\microsoft\\directx\\usergpupreferences|directxuserglobalsettings";
    w.registry.erase(dx_key);
    w.dx_pairs = dx_settings();
    // Sorting removes the order of the pairs from the comparison: A=1;B=0; and B=0;A=1; give equal
    // snapshots.
    std::sort(w.dx_pairs.begin(), w.dx_pairs.end());
    const std::string hibernate_key = "HKLM\\system\\currentcontrolset\\control\\power|hibernateenabled";
    auto hibernate = w.registry.find(hibernate_key);
    // Only a DWORD 0 counts as switched off. A missing value, a DWORD 1 and a value of another
    // type all give false, so a value that appears as 1 after a revert equals one that was absent
    // before.
    w.hibernation_off = hibernate != w.registry.end() && hibernate->second == RegValue::Dword(0);
    w.registry.erase(hibernate_key);
    const PowercfgState power = sim::powercfg_state();
    w.active_plan = power.active;
    for (const PowerPlan& plan : power.plans)
        w.plans.emplace_back(plan.guid, plan.name, plan.values);
    w.overlay = sim::current_overlay();
    w.access = access_flags();
    // Without an answer both switches keep their false defaults, so two snapshots without an
    // answer still compare equal.
    if (std::optional<AnimationSwitches> a = animation_switches()) {
        w.client_area = a->client_area;
        w.minimize = a->minimize_maximize;
    }
    return w;
}

// Builds the text for a failed comparison and decides nothing itself. The first loop finds values
// of a that are changed or gone in b, the second finds values that only b has, so the caller
// passes the earlier snapshot first.
std::string describe(const WindowsState& a, const WindowsState& b) {
    std::string out;
    for (const auto& [key, value] : a.registry) {
        auto other = b.registry.find(key);
        if (other == b.registry.end() || other->second != value)
            out += " registry " + key + ";";
    }
    for (const auto& [key, value] : b.registry)
        if (!a.registry.count(key))
            out += " new registry " + key + ";";
    if (a.dx_pairs != b.dx_pairs) out += " dx;";
    if (a.hibernation_off != b.hibernation_off) out += " hibernate;";
    if (a.active_plan != b.active_plan) out += " active plan;";
    if (a.plans != b.plans) out += " plans;";
    if (a.overlay != b.overlay) out += " overlay;";
    if (a.access != b.access) out += " access;";
    if (a.client_area != b.client_area || a.minimize != b.minimize) out += " animations;";
    return out;
}

// A random but reproducible PC: every setting the catalog touches takes one of the values a real
// PC may hold (absent, the optimized value, the default, other numbers, other types).
void random_pc(std::mt19937& rng, const std::vector<Tweak>& tweaks) {
    // The draws from rng come in a fixed order, so a seed names one exact PC. An extra draw
    // anywhere in this function shifts those after it and turns the existing seeds into different
    // PCs.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (const Tweak& tweak : tweaks)
        for (const RegTarget& t : tweak.targets) {
            // Each target draws its own case, so a tweak with several targets often starts half
            // switched on. Cases 4 to 6 store types or sizes that differ from a plain setting, and
            // a revert has to give those back unchanged too.
            switch (pick(7)) {
            case 0: break;  // absent
            case 1: (void)write_value(t.root, t.path, t.name, t.want); break;
            case 2: (void)write_value(t.root, t.path, t.name, t.default_value); break;
            // The number lies between 0 and 8, so it may by chance equal the wanted or the default
            // value.
            case 3: (void)write_value(t.root, t.path, t.name, RegValue::Dword(static_cast<std::uint32_t>(rng() % 9))); break;
            case 4: sim::set_raw_value(t.root, t.path, t.name, REG_TYPE_EXPAND_SZ, sim::utf16_bytes("%TEMP%", true)); break;
            // A DWORD normally has four bytes. This one has two, so a backup that keeps just a
            // decoded number could not restore it exactly.
            case 5: sim::set_raw_value(t.root, t.path, t.name, REG_TYPE_DWORD, {1, 0}); break;
            case 6: sim::set_raw_value(t.root, t.path, t.name, 11, {1, 2, 3, 4, 5, 6, 7, 8}); break;
            }
        }
    const char* const dx_texts[] = {"", "SwapEffectUpgradeEnable=0;", "VRROptimizeEnable=1;SwapEffectUpgradeEnable=1;",
                                    "SwapEffectUpgradeEnable=0;AutoHDREnable=1", " ;A=;"};
    // A draw of 0 leaves the value absent, and 1 to 4 choose one of the non-empty texts. These
    // include a last pair without a semicolon and a text with an empty name or value.
    if (int d = pick(5))
        (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS, RegValue::Str(dx_texts[d]));

    PowercfgState power = sim::powercfg_state();
    // The first number of each pair, the plugged-in value, becomes 0 to 100. The second keeps what
    // the simulator started with.
    for (PowerPlan& plan : power.plans)
        for (auto& [key, value] : plan.values)
            value.first = static_cast<std::uint32_t>(rng() % 101);
    if (pick(2) == 0)
        power.active = HIGH_PERFORMANCE;  // otherwise Balanced, where the power mode can be set
    power.hibernate = pick(2) == 0;
    sim::set_powercfg_state(power);
    // Drawn separately from power.hibernate: 0 leaves the value absent, 1 writes 0 and 2 writes 1,
    // so the registry value may be missing whichever way hibernation was set above.
    if (int h = pick(3))
        (void)write_value(RegRoot::HKLM, POWER_KEY, "HibernateEnabled", RegValue::Dword(h == 1 ? 0 : 1));
    // pick stands first in the condition, so the draw is used up whichever plan is active and the
    // later draws stay in step.
    if (pick(2) == 0 && power.active == BALANCED_SCHEME) {
        Guid quiet{0x961cc777, 0x2547, 0x4f9d, {0x81, 0x74, 0x7d, 0x86, 0x18, 0x1b, 0x8a, 0x7a}};
        (void)set_overlay(quiet);
    }
    // Braced lists are evaluated from left to right, so the three draws land in the same fields on
    // each run. The values span 0 to 127, which mixes many flag bits that a revert must leave as
    // they were.
    sim::set_access_flags(AccessFlags{static_cast<std::uint32_t>(rng() % 128), static_cast<std::uint32_t>(rng() % 128),
                                      static_cast<std::uint32_t>(rng() % 128)});
    sim::set_animation_switches(AnimationSwitches{pick(2) == 0, pick(2) == 0});

    // The main executable exists on each of these PCs, while the second one is there on about
    // half, so the graphics preference is tried with one and with two programs to set.
    sim::add_file(GAME + "\\Discovery.exe");
    if (pick(2))
        sim::add_file(GAME + "\\Discovery\\Binaries\\Win64\\Discovery-d.exe");
    if (pick(2))
        (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, GAME + "\\Discovery.exe", RegValue::Str("GpuPreference=1;"));
    if (pick(2))
        sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat_EOS");
    // The path differs from GAME in case and by its closing backslash. The Defender tweak must see
    // it as the same folder, or it would add a second exclusion and later take credit for the
    // user's.
    if (pick(2))  // the user's own exclusion of the game folder, written differently
        (void)write_value(RegRoot::HKLM, DEFENDER_KEY, "d:\\games\\the finals\\", RegValue::Dword(0));
}

class ApplyRevert : public ::testing::Test {
protected:
    void SetUp() override { fresh_pc(); }
    void TearDown() override { sim::reset(); }

    void fresh_pc() {
        sim::reset();
        sim::set_environment("APPDATA", APPDATA);
        backup_ = Backup{};
        states_.assign(tweaks_.size(), TweakState::Off);
        restart_.clear();
    }
    Outcome set(size_t index, bool on) { return set_tweak(engine_, index, on, game_); }
    Outcome set(const char* id, bool on) { return set(at(id), on); }
    size_t at(const std::string& id) const { return tweak_index(tweaks_, id).value(); }
    size_t index_of(const std::string& id) const { return at(id); }
    std::string file_backup() { return sim::file_content(BACKUP_FILE).value_or(""); }
    // The record as the file holds it (no file: the empty record).
    Backup saved_backup() {
        std::optional<std::string> text = sim::file_content(BACKUP_FILE);
        return text ? backup_from_json(*text).value_or(Backup{}) : Backup{};
    }

    TweakEngine engine_ = TweakEngine{catalog(), {}, 0.0, {}, {}, {}, false, {}};
    std::vector<Tweak>& tweaks_ = engine_.catalog;
    std::vector<TweakState>& states_ = engine_.states;
    Backup& backup_ = engine_.backup;
    std::vector<size_t>& restart_ = engine_.restart_waits;
    std::optional<std::string> game_ = GAME;
};

}  // namespace

TEST_F(ApplyRevert, EveryTweakComesBackToTheUsersOldSettings) {
    // Each tweak meets 25 PCs, and each PC gets an apply, a repeated apply and a revert. The
    // expected end is the snapshot taken before the first apply.
    for (size_t index = 0; index < tweaks_.size(); index++) {
        for (unsigned seed = 1; seed <= 25; seed++) {
            fresh_pc();
            // Every pair of tweak and seed gets its own PC: index 2 with seed 3 starts the
            // generator at 3 * 7919 + 2 = 23759. The failure text names both, so the PC can be
            // built again.
            std::mt19937 rng(seed * 7919u + static_cast<unsigned>(index));
            random_pc(rng, tweaks_);
            const WindowsState before = windows_now();
            const std::string context = tweaks_[index].id + " seed " + std::to_string(seed);

            const Outcome applied = set(index, true);
            // An apply may be refused on a PC that doesn't take the tweak, such as a power mode
            // change without the Balanced plan. That is no failure here.
            if (applied.ok) {
                EXPECT_NE(states_[index], TweakState::Off) << context << ": " << applied.text;
                EXPECT_EQ(saved_backup(), backup_) << context;
            }
            // Copied before the second apply. If that apply recorded again, it would store the
            // optimized values as the old ones, and the revert would then restore the tweak
            // itself.
            const Backup first = backup_;
            (void)set(index, true);  // a second apply keeps the first old values
            EXPECT_EQ(backup_.reg, first.reg) << context;
            EXPECT_EQ(backup_.power_settings, first.power_settings) << context;
            EXPECT_EQ(backup_.access, first.access) << context;
            EXPECT_EQ(backup_.power_prev, first.power_prev) << context;

            const Outcome reverted = set(index, false);
            const WindowsState after = windows_now();
            // When both calls are refused, nothing is compared. If either one succeeds, the PC
            // must be back at its start and the record of the tweak gone, in memory and in the
            // file.
            if (applied.ok || reverted.ok) {
                EXPECT_TRUE(reverted.ok) << context << ": " << reverted.text;
                EXPECT_TRUE(after == before) << context << ":" << describe(before, after);
                EXPECT_FALSE(applied_by_us(backup_, tweaks_[index].id)) << context;
                EXPECT_EQ(saved_backup(), backup_) << context;
            }
        }
    }
}

// How many changes to Windows one clean apply and one clean revert make on the PC of this seed.
struct ChangeCounts {
    int apply = 0;
    int revert = 0;
    bool applies = false;  // the PC takes the tweak at all
};

TEST_F(ApplyRevert, AFailureAtAnyStepLosesNoOldValue) {
    // Apply breaks a change of the apply, Revert breaks one after a complete apply, and Both
    // breaks a change of the apply and then the first change of the revert that follows.
    enum class FailIn { Apply, Revert, Both };
    for (const Tweak& tweak : catalog()) {
        const size_t index = at(tweak.id);
        // One seed per tweak, for example 3 * 31 + 5 = 98 for index 3. The dry run and the failing
        // runs must see the same PC, otherwise the counted steps would not match the steps that
        // fail.
        const unsigned seed = static_cast<unsigned>(index * 31 + 5);
        auto prepare = [&] {
            fresh_pc();
            std::mt19937 rng(seed);
            random_pc(rng, tweaks_);
        };
        prepare();
        // Building the PC also makes changes, so they are subtracted. With 40 changes after
        // set-up, 43 after the apply and 46 after the revert, each direction counts 3.
        const int set_up = sim::changes_made();
        ChangeCounts counts;
        counts.applies = set(index, true).ok;
        counts.apply = sim::changes_made() - set_up;
        (void)set(index, false);
        counts.revert = sim::changes_made() - set_up - counts.apply;
        if (!counts.applies)
            continue;  // this PC cannot take the tweak: nothing to fail part-way

        for (FailIn mode : {FailIn::Apply, FailIn::Revert, FailIn::Both}) {
            // Both moves its failure through the apply and keeps the revert's failure at the first
            // change, so it has as many runs as the apply has changes.
            const int steps = mode == FailIn::Revert ? counts.revert : counts.apply;
            for (int fail_at = 1; fail_at <= steps; fail_at++) {
                prepare();
                const WindowsState before = windows_now();
                const char* names[] = {" of the apply", " of the revert", " of the apply and the first of the revert"};
                const std::string context =
                    tweak.id + ": failing change " + std::to_string(fail_at) + names[static_cast<int>(mode)];

                // The number counts changes from this call on: 1 is the first change of the apply,
                // not of the preparation.
                if (mode != FailIn::Revert)
                    sim::fail_change_number(fail_at);
                const Outcome applied = set(index, true);
                if (mode != FailIn::Revert) {
                    // Guards the test itself: if the change was never reached, the checks below
                    // would pass without having tested a failure.
                    ASSERT_TRUE(sim::chosen_change_failed()) << context << ": the failure was never injected";
                }
                // Zero switches the injection off. In Both mode it is armed again below with its
                // own count.
                sim::fail_change_number(0);
                // Whatever the apply did, the file holds every old value recorded so far.
                EXPECT_EQ(saved_backup(), backup_) << context << ": " << applied.text;

                // Armed only after the apply, so that 1 means the first change of the revert.
                if (mode != FailIn::Apply)
                    sim::fail_change_number(mode == FailIn::Both ? 1 : fail_at);
                // Both copies are taken before the revert: the file must not change when the
                // revert fails, and the record in memory shows whether there was anything to lose.
                const std::string file_before_revert = file_backup();
                const Backup memory_before_revert = backup_;
                const Outcome first_revert = set(index, false);
                // Read before the injection is switched off. Only Revert mode insists on it,
                // because there a complete apply came first and the dry run has counted the
                // changes of exactly this revert.
                const bool revert_failed = mode != FailIn::Apply && sim::chosen_change_failed();
                sim::fail_change_number(0);
                if (mode == FailIn::Revert) {
                    ASSERT_TRUE(revert_failed) << context << ": the failure was never injected";
                }
                if (!first_revert.ok) {
                    EXPECT_EQ(file_backup(), file_before_revert) << context;  // not saved after a failure
                    // If the tweak was recorded before the failed revert, it must still be
                    // recorded after it. An apply that failed early may have recorded nothing, and
                    // then the second half of the condition lets the check pass.
                    EXPECT_TRUE(applied_by_us(backup_, tweak.id) || !applied_by_us(memory_before_revert, tweak.id))
                        << context << ": a failed revert dropped what it did not restore";
                }
                // A failed revert is tried once more without a fault and must then finish the job.
                // If the first try succeeded in spite of the failure, its result is used and no
                // second revert runs, since that would act without a record.
                const Outcome retried = first_revert.ok ? first_revert : set(index, false);
                EXPECT_TRUE(retried.ok) << context << ": " << retried.text;
                EXPECT_FALSE(applied_by_us(backup_, tweak.id)) << context;
                WindowsState after = windows_now();
                // Reverting the plan ignores a refused delete of the created plan: it stays behind.
                if (tweak.kind == TweakKind::PowerPlan)
                    after.plans.erase(std::remove_if(after.plans.begin(), after.plans.end(),
                                                     [](const auto& plan) { return std::get<1>(plan) == "Zintra Boost (Ultimate Performance)"; }),
                                      after.plans.end());
                EXPECT_TRUE(after == before) << context << ":" << describe(before, after);
            }
        }
    }
}

// The ways the data folder can refuse the save that comes before a change.
struct SaveRefusal {
    const char* name;
    std::function<void()> refuse;
    const char* reason;
};

// The lambdas capture folder by value because they run after this function has returned.
std::vector<SaveRefusal> save_refusals() {
    const std::string folder = APPDATA + "\\ZintraBoost";
    // The cases stop the save at different points: opening the temporary file, in the middle of
    // writing it, replacing backup.json with it, and access to the folder as a whole.
    return {
        {"backup.tmp cannot be written", [folder] { sim::lock_file(folder + "\\backup.tmp"); },
         "the file is in use by another program"},
        {"the disk fills up half-way", [] { sim::set_free_disk_bytes(200); }, "disk full"},
        {"the rename is refused", [folder] { sim::lock_file(folder + "\\backup.json"); },
         "the file is in use by another program"},
        {"the folder is read-only", [folder] { sim::make_read_only(folder); }, "access denied"},
    };
}

TEST_F(ApplyRevert, NoChangeIsMadeWhenItsOldValueCannotBeSaved) {
    // Each refusal starts from a PC with one tweak already applied. The failed save must keep that
    // earlier record whole, in the file and in memory, as well as stop the new change.
    for (const SaveRefusal& refusal : save_refusals()) {
        fresh_pc();
        // Game Mode starts at 0, so a change made in spite of the failed save would show up in the
        // snapshot.
        ASSERT_TRUE(write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(0)).ok());
        ASSERT_TRUE(set("hibernate_off", true).ok) << refusal.name;  // backup.json exists
        const std::string file_before = file_backup();
        const Backup memory_before = backup_;
        const WindowsState before = windows_now();
        // Comes after the hibernation tweak, whose own save has to succeed first.
        refusal.refuse();

        const Outcome outcome = set("game_mode", true);

        EXPECT_FALSE(outcome.ok) << refusal.name;
        EXPECT_EQ(outcome.text, std::string("Game Mode: could not save your old settings (") + refusal.reason +
                                    "); nothing was changed")
            << refusal.name;
        const WindowsState after = windows_now();
        EXPECT_TRUE(after == before) << refusal.name << ":" << describe(before, after);
        // The state must follow Windows, which did not change, and not the switch the user asked
        // for.
        EXPECT_EQ(states_[at("game_mode")], TweakState::Off) << refusal.name;
        EXPECT_EQ(file_backup(), file_before) << refusal.name;
        EXPECT_TRUE(backup_ == memory_before) << refusal.name << ": an old value of a change never made";
        EXPECT_FALSE(applied_by_us(backup_, "game_mode")) << refusal.name;
    }
}

// Every kind, on a PC that takes it: with a data folder that refuses the save, Windows stays as
// it was, and the message says so.
TEST_F(ApplyRevert, EveryKindLeavesWindowsAloneWhenTheSaveFails) {
    for (const Tweak& tweak : catalog()) {
        for (const SaveRefusal& refusal : save_refusals()) {
            fresh_pc();
            // One PC per tweak, shared by the four refusals: index 4 gives 4 * 13 + 1 = 53.
            std::mt19937 rng(static_cast<unsigned>(at(tweak.id)) * 13u + 1u);
            random_pc(rng, tweaks_);
            // Gives the Defender tweak a folder to exclude even when the random PC lacks it and
            // the user already excludes the game folder. With nothing to exclude there would be no
            // save to refuse.
            sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat_EOS");
            const WindowsState before = windows_now();
            // The snapshot compares plans too, but a count of its own gives a clear message when
            // the power plan tweak fails to take back a plan it made.
            const size_t plans_before = sim::powercfg_state().plans.size();
            refusal.refuse();
            const std::string context = tweak.id + ", " + refusal.name;

            const Outcome outcome = set(tweak.id.c_str(), true);

            EXPECT_FALSE(outcome.ok) << context;
            EXPECT_EQ(outcome.text, tweak.title + ": could not save your old settings (" + refusal.reason +
                                        "); nothing was changed")
                << context;
            const WindowsState after = windows_now();
            EXPECT_TRUE(after == before) << context << ":" << describe(before, after);
            EXPECT_EQ(sim::powercfg_state().plans.size(), plans_before) << context << ": a created plan stayed";
            // Nothing was applied before on this PC, so the record in memory must be completely
            // empty, without even a half-filled entry for the tweak.
            EXPECT_TRUE(backup_ == Backup{}) << context;
        }
    }
}

TEST_F(ApplyRevert, TheSaveAfterARevertStaysQuiet) {
    ASSERT_TRUE(set("game_mode", true).ok);
    // Only now, because the apply above has to save its record before it may change anything.
    sim::make_read_only(APPDATA + "\\ZintraBoost");
    const Outcome reverted = set("game_mode", false);
    // A revert restores Windows before it saves the shorter record. If that save fails, the user
    // still has the old setting back, so the outcome and its text are those of a normal revert.
    EXPECT_TRUE(reverted.ok);
    EXPECT_EQ(reverted.text, "Game Mode: back to your original setting");
    EXPECT_FALSE(applied_by_us(backup_, "game_mode"));
}

// The windowed-games tweak changes one pair of the user's DirectX text where it stands; a revert
// gives the text back byte for byte, wherever the pair was, and whatever else the text holds.
TEST_F(ApplyRevert, WindowedGamesKeepsTheDirectXTextByteForByte) {
    const struct {
        // A null pointer stands for a value that doesn't exist, and an empty text for one that
        // exists but holds no pairs.
        const char* before;
        const char* applied;  // nothing: the value is absent
    } cases[] = {
        {"AutoHDREnable=1;SwapEffectUpgradeEnable=0;VRROptimizeEnable=0;",
         "AutoHDREnable=1;SwapEffectUpgradeEnable=1;VRROptimizeEnable=0;"},                      // in the middle
        {"SwapEffectUpgradeEnable=0;AutoHDREnable=1;", "SwapEffectUpgradeEnable=1;AutoHDREnable=1;"},  // first
        {"AutoHDREnable=1;SwapEffectUpgradeEnable=0;", "AutoHDREnable=1;SwapEffectUpgradeEnable=1;"},  // last
        {"SwapEffectUpgradeEnable=0;AutoHDREnable=1", "SwapEffectUpgradeEnable=1;AutoHDREnable=1"},    // no last ';'
        {"AutoHDREnable=1;", "AutoHDREnable=1;SwapEffectUpgradeEnable=1;"},                             // absent
        {"", "SwapEffectUpgradeEnable=1;"},
        {nullptr, "SwapEffectUpgradeEnable=1;"},
    };
    const size_t windowed = index_of("windowed_opt");
    for (const auto& c : cases) {
        // Names the starting text in each failure message, since the cases share the same checks.
        // The null case needs a text of its own here.
        SCOPED_TRACE(c.before ? c.before : "(absent)");
        fresh_pc();
        const RegValue before = c.before ? RegValue::Str(c.before) : RegValue::Missing();
        (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS, before);
        ASSERT_TRUE(set(windowed, true).ok);
        EXPECT_EQ(read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS), RegValue::Str(c.applied));
        // An empty text is the one form that doesn't return as it was: both the empty and the
        // absent case expect the value to be missing after the revert. The other texts must match
        // exactly, including a missing last semicolon.
        ASSERT_TRUE(set(windowed, false).ok);
        EXPECT_EQ(read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS),
                  c.before && *c.before ? before : RegValue::Missing());
    }
}

TEST_F(ApplyRevert, RevertWithNothingRecordedWritesTheDefaults) {
    ASSERT_TRUE(set_active(HIGH_PERFORMANCE).ok());
    (void)write_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled", RegValue::Dword(1));
    (void)write_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerThrottling", "PowerThrottlingOff",
                      RegValue::Dword(1));
    (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS, RegValue::Str("SwapEffectUpgradeEnable=1;"));
    sim::add_file(GAME + "\\Discovery.exe");
    (void)write_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, GAME + "\\Discovery.exe", RegValue::Str("GpuPreference=2;"));
    sim::set_animation_switches(AnimationSwitches{false, false});
    sim::set_access_flags(AccessFlags{0, 0, 0});
    ASSERT_TRUE(set_hibernate(false).ok());

    for (size_t i = 0; i < tweaks_.size(); i++) {
        if (tweaks_[i].id == "power_mode_best")
            continue;  // needs the Balanced plan, checked after the plan is back
        EXPECT_TRUE(set(i, false).ok) << tweaks_[i].id;
    }
    EXPECT_TRUE(set("power_mode_best", false).ok);  // power mode: the Balanced plan is active again
    EXPECT_EQ(read_value(RegRoot::HKCU, "Software\\Microsoft\\GameBar", "AutoGameModeEnabled"), RegValue::Dword(0));
    EXPECT_EQ(read_value(RegRoot::HKLM, "SYSTEM\\CurrentControlSet\\Control\\Power\\PowerThrottling", "PowerThrottlingOff"),
              RegValue::Missing());
    EXPECT_EQ(read_value(RegRoot::HKCU, "Control Panel\\Mouse", "MouseThreshold2"), RegValue::Str("10"));
    EXPECT_EQ(read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, DX_GLOBAL_SETTINGS), RegValue::Str("SwapEffectUpgradeEnable=0;"));
    EXPECT_EQ(read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, GAME + "\\Discovery.exe"), RegValue::Missing());
    EXPECT_EQ(sim::powercfg_state().active, "381b4222-f694-41f0-9685-ff5bb260df2e");  // Balanced
    EXPECT_EQ(read_ac_value("54533251-82be-4824-96c1-47b60b740d00", "0cc5b647-c1df-4637-891a-dec35c318583").value, 10u);
    EXPECT_EQ(sim::current_overlay(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(access_flags(), std::optional<AccessFlags>(AccessFlags{4, 4, 4}));
    EXPECT_TRUE(sim::powercfg_state().hibernate);
    EXPECT_TRUE(animation_switches()->client_area && animation_switches()->minimize_maximize);
    EXPECT_EQ(sim::mouse_parameters(), (std::array<int, 3>{6, 10, 1}));
    EXPECT_FALSE(restart_.empty());  // power throttling asks for a restart, for off too
}

TEST_F(ApplyRevert, StatusTextsAndRestartRequests) {
    const Outcome on = set("game_mode", true);
    EXPECT_TRUE(on.ok);
    EXPECT_EQ(on.text, "Game Mode: on");
    EXPECT_EQ(set("game_mode", false).text, "Game Mode: back to your original setting");
    EXPECT_TRUE(restart_.empty());
    (void)set("hags", true);  // hags: its restart state comes from detection
    EXPECT_TRUE(restart_.empty());
    game_.reset();
    const Outcome no_game = set("finals_gpu", true);
    EXPECT_FALSE(no_game.ok);
    EXPECT_EQ(no_game.text, "THE FINALS on the high-performance GPU: THE FINALS was not found. Enter its folder in THE FINALS tab.");
    sim::set_overlay_support(false);
    EXPECT_EQ(set("power_mode_best", true).text, "Windows power mode: Best performance: this Windows version has no power mode setting");
    sim::refuse_settings_writes(true);
    EXPECT_EQ(set("animations_off", true).text, "Windows animations off: Windows refused the animation change");
    EXPECT_EQ(set("access_shortcuts_off", true).text, "Sticky Keys / Filter Keys pop-up off: Windows refused the keyboard accessibility change");
}

TEST_F(ApplyRevert, PowerPlanReusesItsPlanAndKeepsTheFirstPrevious) {
    // Starts from a plan other than Balanced, so the checks on the previous plan can tell a
    // recorded plan from a plain default.
    ASSERT_TRUE(set_active(HIGH_PERFORMANCE).ok());
    ASSERT_TRUE(set("power_plan", true).ok);
    // A copy, because the record gets a new GUID when the plan has to be made again further down.
    const std::string ours = *backup_.power_ours;
    EXPECT_EQ(backup_.power_prev, std::optional<std::string>(HIGH_PERFORMANCE));
    EXPECT_EQ(sim::powercfg_state().active, ours);
    ASSERT_TRUE(set("power_plan", true).ok);  // still there: no second plan
    // The simulated PC starts with four plans, so five means exactly one of ours. A second apply
    // that made another would give six.
    EXPECT_EQ(sim::powercfg_state().plans.size(), 5u);
    // Windows doesn't delete the active plan, so another one is made active first. It also tempts
    // the next apply to record Balanced as the previous plan.
    ASSERT_TRUE(set_active(BALANCED_SCHEME).ok());
    ASSERT_TRUE(delete_scheme(ours).ok());  // the user deleted it
    ASSERT_TRUE(set("power_plan", true).ok);
    EXPECT_EQ(sim::powercfg_state().plans.size(), 5u);  // made again
    EXPECT_EQ(sim::powercfg_state().active, *backup_.power_ours);
    // Balanced was active at this apply, yet the first recorded plan stays. It is the user's
    // choice from before the program stepped in, and the revert below returns to it.
    EXPECT_EQ(backup_.power_prev, std::optional<std::string>(HIGH_PERFORMANCE));
    ASSERT_TRUE(set("power_plan", false).ok);
    EXPECT_EQ(sim::powercfg_state().active, HIGH_PERFORMANCE);
    EXPECT_EQ(sim::powercfg_state().plans.size(), 4u);
}

TEST_F(ApplyRevert, OlderBackupFormsAreStillRestored) {
    sim::add_file(GAME + "\\Discovery.exe");
    // The record is filled in by hand, without an apply: a single executable with its old
    // preference here, and a power value stored under the bare tweak id in the next step.
    backup_.gpu = std::make_pair(GAME + "\\Discovery.exe", RegValue::Str("GpuPreference=1;"));
    backup_.power_settings["core_parking_off"] = {BALANCED_SCHEME, 42};
    ASSERT_TRUE(set("finals_gpu", false).ok);
    EXPECT_EQ(read_value(RegRoot::HKCU, GPU_PREFERENCES_KEY, GAME + "\\Discovery.exe"), RegValue::Str("GpuPreference=1;"));
    ASSERT_TRUE(set("core_parking_off", false).ok);
    // The default would be 10, so reading 42 proves that the recorded value was found and used.
    EXPECT_EQ(read_ac_value("54533251-82be-4824-96c1-47b60b740d00", "0cc5b647-c1df-4637-891a-dec35c318583").value, 42u);
    EXPECT_TRUE(backup_.power_settings.empty());
}

TEST_F(ApplyRevert, DefenderFolderNamesCannotEndThePowerShellString) {
    // PowerShell ends a single-quoted string at typographic single quotes as well as at the plain
    // one. The names mix these with text that would run as a command or be expanded if the string
    // ended early.
    const std::string hostile[] = {
        "D:\\It's",
        "D:\\x\xE2\x80\x99; Remove-Item C:\\ -Recurse; \xE2\x80\x98",
        "D:\\a\xE2\x80\x9A\xE2\x80\x9B$(calc)`\"b",
        "D:\\''",
    };
    for (const std::string& folder : hostile) {
        fresh_pc();
        game_ = folder;
        ASSERT_TRUE(set("defender_exclusion", true).ok) << folder;
        // The value's name must be the folder exactly, and the count below must be one. Together
        // they show that the whole name arrived as a single argument, with no quote lost or
        // doubled.
        EXPECT_EQ(read_value(RegRoot::HKLM, DEFENDER_KEY, folder), RegValue::Dword(0)) << folder;
        EXPECT_EQ(list_values(RegRoot::HKLM, DEFENDER_KEY).size(), 1u) << folder;
        ASSERT_TRUE(set("defender_exclusion", false).ok) << folder;
        EXPECT_TRUE(list_values(RegRoot::HKLM, DEFENDER_KEY).empty()) << folder;
    }
    // Each quote is doubled, the typographic one with a copy of itself, and plain quotes go around
    // the result.
    EXPECT_EQ(powershell_quoted("a'b\xE2\x80\x98"), "'a''b\xE2\x80\x98\xE2\x80\x98'");
}

TEST_F(ApplyRevert, UsersOwnExclusionIsNeverRecordedNorRemoved) {
    (void)write_value(RegRoot::HKLM, DEFENDER_KEY, "d:\\GAMES\\the finals\\\\", RegValue::Dword(0));
    // Both anti-cheat folders, the current and the legacy one, are excluded and recorded.
    const std::string eos = "C:\\Program Files (x86)\\EasyAntiCheat_EOS";
    const std::string legacy = "C:\\Program Files (x86)\\EasyAntiCheat";
    sim::add_folder(eos);
    sim::add_folder(legacy);
    ASSERT_TRUE(set("defender_exclusion", true).ok);
    // The game folder is missing from the record because the user had excluded it already, though
    // in another spelling. Recording it would make the revert delete an entry the program never
    // made.
    EXPECT_EQ(backup_.defender_added, (std::vector<std::string>{eos, legacy}));
    // The tweak still counts as on, with the game folder covered by the user's entry and the other
    // two by ours.
    EXPECT_EQ(states_[at("defender_exclusion")], TweakState::Active);
    ASSERT_TRUE(set("defender_exclusion", false).ok);
    // Our two entries are gone, so the one that remains is the user's.
    EXPECT_EQ(list_values(RegRoot::HKLM, DEFENDER_KEY).size(), 1u);
}

TEST_F(ApplyRevert, PowerSettingsSkipMissingOnesAndFailWhenNoneExist) {
    // The energy preference tweak covers two settings. The first round removes one from every plan
    // and the second removes the other, so the tweak goes from partly to wholly impossible.
    PowercfgState state = sim::powercfg_state();
    for (PowerPlan& plan : state.plans)
        plan.values.erase("54533251-82be-4824-96c1-47b60b740d00 36687f9e-e3a5-4dbf-b1dc-15eb381c6864");
    sim::set_powercfg_state(state);
    EXPECT_TRUE(set("cpu_epp_performance", true).ok);
    // One entry, for the setting that still exists. A missing setting has no old value to record.
    EXPECT_EQ(backup_.power_settings.size(), 1u);
    for (PowerPlan& plan : state.plans)
        plan.values.erase("54533251-82be-4824-96c1-47b60b740d00 36687f9e-e3a5-4dbf-b1dc-15eb381c6863");
    // This copy was taken before the apply above, so storing it also takes back what that apply
    // wrote.
    sim::set_powercfg_state(state);
    // Without a record, the next call is a first apply and not a repeat of the one above.
    backup_ = Backup{};
    EXPECT_EQ(set("cpu_epp_performance", true).text, "CPU energy preference: Performance: this power setting doesn't exist on this PC");
}

// A value written to the active plan is only stored until the plan is made active again: each
// power setting, switched on and back, leaves none waiting.
TEST_F(ApplyRevert, PowerSettingsAreMadeLive) {
    for (const Tweak& tweak : catalog()) {
        if (tweak.kind != TweakKind::PowerSetting)
            continue;
        fresh_pc();
        // The apply has to succeed first; a refused one would leave nothing waiting, and the check
        // below would prove nothing.
        ASSERT_TRUE(set(tweak.id.c_str(), true).ok) << tweak.id;
        EXPECT_FALSE(sim::powercfg_state().unapplied) << tweak.id << ": switched on";
        ASSERT_TRUE(set(tweak.id.c_str(), false).ok) << tweak.id;
        EXPECT_FALSE(sim::powercfg_state().unapplied) << tweak.id << ": switched off";
    }
}

TEST_F(ApplyRevert, MouseChangesAreMadeLive) {
    // The leading space before the 6 is deliberate: the live value must still come out as 6 at the
    // end. The three values are the ones that {6, 10, 1} stands for after the revert.
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"MouseSpeed", "1"}, {"MouseThreshold1", " 6"},
                                      {"MouseThreshold2", "10"}})
        (void)write_value(RegRoot::HKCU, "Control Panel\\Mouse", name, RegValue::Str(value));
    ASSERT_TRUE(set("mouse_accel_off", true).ok);
    // Reads the parameters of the running session, which must be zero without a new sign-in; a
    // tweak that wrote just the registry would fail here.
    EXPECT_EQ(sim::mouse_parameters(), (std::array<int, 3>{0, 0, 0}));
    ASSERT_TRUE(set("mouse_accel_off", false).ok);
    EXPECT_EQ(sim::mouse_parameters(), (std::array<int, 3>{6, 10, 1}));
}

namespace {

// A setting's key in the plan map is the GUID of its group, a space and the GUID of the setting
// itself.
const char* const BOOST_MODE = "54533251-82be-4824-96c1-47b60b740d00 be337238-0d82-4146-a960-4f3749d470c7";

// The PC of the report: Balanced active with processor boost mode 4, High performance with the
// user's own plugged-in values.
void users_own_plans() {
    PowercfgState power = sim::powercfg_state();
    for (PowerPlan& plan : power.plans) {
        if (plan.name == "Balanced")
            plan.values[BOOST_MODE].first = 4;
        if (plan.name == "High performance")
            for (auto& [key, value] : plan.values)
                value.first = 37;
    }
    sim::set_powercfg_state(power);
}

}  // namespace

// A recorded power value goes back only into the plan it was read from. Whatever the order of the
// power plan and the power settings, singly or in bulk, every plan of the user ends as it began,
// and entries whose plan is gone (the plan tweak deleted it) are dropped, not written elsewhere.
TEST_F(ApplyRevert, PowerValuesGoBackOnlyIntoThePlanTheyCameFrom) {
    std::vector<size_t> settings;
    for (size_t i = 0; i < tweaks_.size(); i++)
        if (tweaks_[i].kind == TweakKind::PowerSetting)
            settings.push_back(i);
    // The number is fixed so that a new or removed power setting stops the test here and the
    // orders below are looked at again.
    ASSERT_EQ(settings.size(), 5u);
    const size_t plan = index_of("power_plan");

    // P/p: the power plan on/off; S/s: every power setting on/off, one after the other;
    // A: "Apply all recommended"; R: "Revert everything".
    const char* const orders[] = {"PSps", "PSsp", "SPps", "SPsp", "PSpSs", "SPSps", "PSpPSsp", "AR", "SAR", "ApR", "PAsR"};
    for (const char* order : orders) {
        for (unsigned seed = 0; seed <= 6; seed++) {
            fresh_pc();
            // Seed 0 is the fixed PC with known numbers; seeds 1 to 6 are random ones.
            if (seed == 0) {
                users_own_plans();
            } else {
                std::mt19937 rng(seed * 104729u);
                random_pc(rng, tweaks_);
            }
            const WindowsState before = windows_now();
            const std::string context = std::string(order) + " seed " + std::to_string(seed);
            for (const char* step = order; *step; step++) {
                const char c = *step;
                if (c == 'P' || c == 'p') {
                    const Outcome outcome = set(plan, c == 'P');
                    EXPECT_TRUE(outcome.ok) << context << ": " << outcome.text;
                } else if (c == 'S' || c == 's') {
                    // The settings are switched one by one, each with its own outcome. Switching
                    // off must succeed even when the recorded plan no longer exists.
                    for (size_t index : settings) {
                        const Outcome outcome = set(index, c == 'S');
                        EXPECT_TRUE(outcome.ok) << context << ": " << outcome.text;
                    }
                } else {
                    // The bulk actions work from the engine's states, which fresh_pc only set to
                    // Off, so they are detected again just before.
                    rescan(engine_, game_);
                    (void)(c == 'A' ? apply_recommended(engine_, game_) : revert_all(engine_, game_));
                }
            }
            const WindowsState after = windows_now();
            EXPECT_TRUE(after == before) << context << ":" << describe(before, after);
            EXPECT_TRUE(backup_.power_settings.empty()) << context;
            EXPECT_FALSE(backup_.power_ours.has_value()) << context;
            EXPECT_EQ(saved_backup(), backup_) << context;
            // On the fixed PC the old value is known, so it is checked as a plain number and not
            // only against the snapshot.
            if (seed == 0) {
                for (const PowerPlan& p : sim::powercfg_state().plans) {
                    if (p.name == "Balanced") {
                        EXPECT_EQ(p.values.at(BOOST_MODE).first, 4u) << context;
                    }
                }
            }
        }
    }
}

TEST_F(ApplyRevert, APowerValueIsKeptWhenItsPlanCannotBeAskedFor) {
    users_own_plans();
    const size_t boost = index_of("cpu_boost_aggressive");
    ASSERT_TRUE(set(boost, true).ok);
    const Backup recorded = backup_;
    // Taken after the apply, because a failed revert must leave Windows exactly there. Snapshots
    // read the simulator directly and keep working when the powercfg tool fails.
    const WindowsState applied = windows_now();
    // Replaces the tool for each command, so the revert cannot even find out which plans exist.
    sim::set_tool("powercfg", [](const std::vector<std::string>&) {
        return CommandOutput{1, "", "An unexpected error condition has occurred.\r\n"};
    });
    const Outcome reverted = set(boost, false);
    EXPECT_FALSE(reverted.ok);
    // The tool's error text is passed on without its closing line break.
    EXPECT_EQ(reverted.text, "CPU boost mode: Aggressive: powercfg /list: An unexpected error condition has occurred.");
    EXPECT_EQ(backup_.power_settings, recorded.power_settings);  // not taken for a deleted plan
    EXPECT_TRUE(windows_now() == applied);
}

// Switched on again after the user moved to another plan, while the plan list cannot be read: the
// recorded value is kept for its own plan, not dropped and replaced by the new plan's.
TEST_F(ApplyRevert, APowerValueIsKeptWhenItsPlanCannotBeAskedForAtTheNextApply) {
    users_own_plans();
    const size_t boost = index_of("cpu_boost_aggressive");
    ASSERT_TRUE(set(boost, true).ok);
    const Backup recorded = backup_;
    // A separate model takes over the powercfg commands from here. It starts as a copy of the
    // applied state, so its changes don't reach sim::powercfg_state, and the checks on plans have
    // to read the model.
    PowercfgModel powercfg{sim::powercfg_state()};
    // Changed in the model alone, as if the user had picked another plan outside the program.
    powercfg.state().active = HIGH_PERFORMANCE;
    // Only the plan list fails; other commands run normally against the model. It is captured by
    // reference, so the tool must not be started once this test body has ended.
    sim::set_tool("powercfg", [&powercfg](const std::vector<std::string>& args) {
        if (args[0] == "/list")
            return CommandOutput{1, "", "An unexpected error condition has occurred.\r\n"};
        const PowercfgOutput out = powercfg.run(args);
        return CommandOutput{out.exit_code, out.out, out.err};
    });

    // The apply still succeeds: it writes to the plan that is active now and leaves the older
    // record as it is.
    ASSERT_TRUE(set(boost, true).ok);
    EXPECT_EQ(backup_.power_settings, recorded.power_settings) << "Balanced's old value was dropped";
    EXPECT_EQ(saved_backup(), backup_);
    // Shows that the second apply really wrote its value, 2, into High performance. Without this,
    // a call that did nothing would also keep the record unchanged.
    for (const PowerPlan& plan : powercfg.state().plans)
        if (plan.guid == HIGH_PERFORMANCE)
            EXPECT_EQ(plan.values.at(BOOST_MODE).first, 2u);
}

// Two anti-cheat folders to exclude, and the record of the second cannot be saved: the first,
// already excluded, is taken back, so that no folder stays excluded without a record.
TEST_F(ApplyRevert, ASaveRefusedBetweenTheTwoDefenderFoldersTakesTheFirstBack) {
    (void)write_value(RegRoot::HKLM, DEFENDER_KEY, GAME, RegValue::Dword(0));
    sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat_EOS");
    sim::add_folder("C:\\Program Files (x86)\\EasyAntiCheat");
    const WindowsState before = windows_now();
    // The user's own exclusion is in the registry, so the first tool started is the first folder's
    // Add-MpPreference; the save after it fails.
    sim::set_before_tool_run([] { sim::lock_file(APPDATA + "\\ZintraBoost\\backup.tmp"); });

    const Outcome outcome = set("defender_exclusion", true);

    EXPECT_FALSE(outcome.ok);
    // Only this part of the message is checked, so the test doesn't depend on the wording around
    // it.
    EXPECT_NE(outcome.text.find("could not save your old settings"), std::string::npos) << outcome.text;
    const WindowsState after = windows_now();
    EXPECT_TRUE(after == before) << describe(before, after);
    EXPECT_TRUE(backup_.defender_added.empty());
}

namespace {

// The closing space is part of the key: appending the GUID of a setting gives the complete name
// used in the plan map.
const char* const PROCESSOR = "54533251-82be-4824-96c1-47b60b740d00 ";

// What a user may have set in the Balanced plan before the program ran: plugged-in values of the
// power-setting tweaks, keyed as the powercfg model keeps them.
struct PowerSettingsPc {
    const char* name;
    std::map<std::string, std::uint32_t> balanced;
    bool boost_switched_by_us = false;  // the boost mode was switched on singly before the action
};

// Writes the plugged-in values of Balanced alone and leaves the battery values. Brackets on the
// map create a setting that the plan lacks, so a mistyped key would add an entry without an error.
void set_balanced_values(const std::map<std::string, std::uint32_t>& values) {
    PowercfgState power = sim::powercfg_state();
    for (PowerPlan& plan : power.plans)
        if (plan.name == "Balanced")
            for (const auto& [key, value] : values)
                plan.values[key].first = value;
    sim::set_powercfg_state(power);
}

}  // namespace

// A bulk action that switches to the program's plan applies every power setting that was on before
// it again in the new plan (the new plan brings Windows' defaults), whether the plan comes first or
// last in the action; "Revert everything" still gives back the starting PC, plan values included.
TEST_F(ApplyRevert, BulkActionsKeepPowerSettingsOnAcrossThePlanChange) {
    const std::string boost = std::string(PROCESSOR) + "be337238-0d82-4146-a960-4f3749d470c7";
    const std::string epp = std::string(PROCESSOR) + "36687f9e-e3a5-4dbf-b1dc-15eb381c6863";
    const std::string epp_efficient = std::string(PROCESSOR) + "36687f9e-e3a5-4dbf-b1dc-15eb381c6864";
    const std::string parking = std::string(PROCESSOR) + "0cc5b647-c1df-4637-891a-dec35c318583";
    const std::string usb = "2a737441-1930-4402-8d77-b2bebba308a3 48e6b7a6-50f5-4782-a5d4-53bb8f07e226";
    const std::string pcie = "501a4d13-42af-4429-9fd1-a8218c268e20 ee12f906-d277-404b-b6da-e5fa1a576df5";
    // The values chosen here are the ones the tweaks aim for, so detection sees them as on before
    // the program has recorded anything. In the second PC it is the program itself that switches
    // the boost mode on.
    const PowerSettingsPc pcs[] = {
        {"boost mode set by the user", {{boost, 2}}},
        {"boost mode switched on by Zintra Boost", {}, true},
        {"energy preference and parking set by the user", {{epp, 0}, {epp_efficient, 0}, {parking, 100}}},
        {"every power setting set by the user", {{boost, 2}, {epp, 0}, {epp_efficient, 0}, {parking, 100}, {usb, 0}, {pcie, 0}}},
    };
    const size_t plan = index_of("power_plan");
    const size_t pcie_off = index_of("pcie_aspm_off");
    // Recommended runs the whole recommended set. The other two name just the plan and one power
    // setting, in both orders, so the remaining settings must be carried over without being asked
    // for.
    enum class Action { Recommended, PlanFirst, PlanLast };
    for (const PowerSettingsPc& pc : pcs) {
        for (Action action : {Action::Recommended, Action::PlanFirst, Action::PlanLast}) {
            fresh_pc();
            set_balanced_values(pc.balanced);
            const WindowsState before = windows_now();
            const std::string context = std::string(pc.name) + ", action " + std::to_string(static_cast<int>(action));
            // Detection has to run after the Balanced values are set, or the settings made by the
            // user would still count as Off and would not be carried over.
            rescan(engine_, game_);
            if (pc.boost_switched_by_us) {
                ASSERT_TRUE(set("cpu_boost_aggressive", true).ok) << context;
            }
            // Collected before the action and after the single switch, so it holds what was on for
            // the old plan, whoever switched it on.
            std::vector<size_t> were_on;
            for (size_t i = 0; i < tweaks_.size(); i++)
                if (tweaks_[i].kind == TweakKind::PowerSetting && states_[i] == TweakState::Active)
                    were_on.push_back(i);
            // An empty list would let the loop over it further down pass without checking
            // anything.
            ASSERT_FALSE(were_on.empty()) << context;

            if (action == Action::Recommended)
                (void)apply_recommended(engine_, game_);
            else if (action == Action::PlanFirst)
                (void)apply_listed(engine_, {plan, pcie_off}, ALL_RECOMMENDED_ON, game_);
            else
                (void)apply_listed(engine_, {pcie_off, plan}, ALL_RECOMMENDED_ON, game_);

            // Has to stop the case on failure, because the next line reads the value inside.
            ASSERT_TRUE(backup_.power_ours.has_value()) << context;
            EXPECT_EQ(sim::powercfg_state().active, *backup_.power_ours) << context;
            EXPECT_EQ(states_[plan], TweakState::Active) << context;
            for (size_t i : were_on) {
                EXPECT_EQ(states_[i], TweakState::Active) << context << ": " << tweaks_[i].id;
                // A setting the user had made in Balanced still becomes the program's own here,
                // since the program wrote it into the new plan and needs the record for the
                // revert.
                EXPECT_TRUE(applied_by_us(backup_, tweaks_[i].id)) << context << ": " << tweaks_[i].id;
            }
            EXPECT_EQ(states_[pcie_off], TweakState::Active) << context;
            EXPECT_EQ(saved_backup(), backup_) << context;
            EXPECT_TRUE(switched_back(engine_).empty()) << context;

            (void)revert_all(engine_, game_);
            // The new plan is gone and Balanced is as it was, including settings that were already
            // on before the action; these must stay on and not fall back to their defaults.
            const WindowsState after = windows_now();
            EXPECT_TRUE(after == before) << context << ":" << describe(before, after);
            EXPECT_TRUE(backup_.power_settings.empty()) << context;
            EXPECT_FALSE(backup_.power_ours.has_value()) << context;
        }
    }
}
