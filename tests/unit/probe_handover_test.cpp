/*
 * Runs a PC facts scan against a simulated PC and checks how the answer of its background
 * PowerShell probe gets back into the facts. scan_pc_facts fills the disk list at once and starts
 * the probe; the media and the memory integrity answer arrive later, when the caller collects
 * them. HeldPowershell holds the tool's reply until release(), so a test can look at the state in
 * between without depending on timing. The last test drives the whole app frame by frame, where
 * update does the collecting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "sysfacts/pc_facts_slice.h"
#include "sysfacts/probe.h"
#include "ui/style.h"
#include "app/app_start.h"

namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;

// PowerShell that answers the probe only once the test lets it.
class HeldPowershell {
public:
    // The closure holds copies of the shared future and of the pointer to the thread id, so a call
    // that is still running uses nothing of this object itself. After release the future stays
    // ready, and later calls return without waiting.
    explicit HeldPowershell(std::string output) {
        std::shared_future<void> go = release_.get_future().share();
        sim::set_tool("powershell", [go, output, thread = thread_](const std::vector<std::string>&) {
            *thread = std::this_thread::get_id();
            go.wait();
            return CommandOutput{0, output, ""};
        });
    }
    // A failed ASSERT returns from the test before its own release() call, so the destructor makes
    // up for it.
    ~HeldPowershell() { release(); }
    // The thread PowerShell was last started from.
    std::thread::id started_from() const { return *thread_; }
    // May be called repeatedly: the test and the destructor both do, and a second set_value on the
    // same promise would throw std::future_error.
    void release() {
        if (!released_)
            release_.set_value();
        released_ = true;
    }

private:
    std::promise<void> release_;
    // Written by the calling thread without a lock, so read it after the probe's result has been
    // collected. Until the first call it holds the id of no thread, which differs from any running
    // thread's; a test on it needs a check that a call took place.
    std::shared_ptr<std::thread::id> thread_ = std::make_shared<std::thread::id>();
    bool released_ = false;
};

int powershell_calls() {
    int n = 0;
    for (const sim::ToolCall& call : sim::tool_calls())
        n += call.program == "powershell";
    return n;
}

class ProbeHandover : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // Free bytes come first: 10 GiB free of 20 GiB.
        sim::set_disk('D', DiskBytes{10 * GIB, 20 * GIB});
    }
    void TearDown() override { sim::reset(); }

    // Takes the result once the probe has left it (at most 20 seconds).
    static void collect_when_done(PcFactsSlice& slice) {
        for (int i = 0; i < 4000 && slice.probe.in_flight(); i++) {
            collect_pc_facts(slice);
            if (slice.probe.in_flight())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // ASSERT returns from this helper alone; the test that called it goes on with its next
        // line.
        ASSERT_FALSE(slice.probe.in_flight()) << "the probe never finished";
    }

    JobContext jobs_{std::make_shared<BusyFlag>(), std::make_shared<RedrawSignal>()};
};

}  // namespace

TEST_F(ProbeHandover, OneProbeAtATimeAndItsMediaReachTheCurrentDisks) {
    HeldPowershell powershell("mediaC=SSD\r\nmediaD=HDD\r\nhvci=1\r\n");
    PcFactsSlice slice(jobs_);
    // The folder has a small d, yet the probe is asked about 'D' and the disk list holds C as
    // well.
    scan_pc_facts(slice, "d:\\Games\\THE FINALS");
    ASSERT_TRUE(slice.probe.in_flight());
    EXPECT_FALSE(jobs_.busy->is_set()) << "the probe does not hold back an update's restart";

    collect_pc_facts(slice);  // nothing yet
    EXPECT_FALSE(slice.probe_facts);
    ASSERT_EQ(slice.facts.disks.size(), 2u);
    EXPECT_EQ(slice.facts.disks[0].media, "");

    // Other numbers than in SetUp, so that 5.0 proves that the second scan replaced the disk list
    // while the first probe was still held.
    sim::set_disk('D', DiskBytes{5 * GIB, 20 * GIB});
    scan_pc_facts(slice, "d:\\Games\\THE FINALS");  // "Scan again" while the probe runs: no second probe
    EXPECT_DOUBLE_EQ(slice.facts.disks[1].free_gb, 5.0);

    powershell.release();
    collect_when_done(slice);
    // Two scans have run by now, but the second found a probe in flight.
    EXPECT_EQ(powershell_calls(), 1);
    EXPECT_NE(powershell.started_from(), std::this_thread::get_id()) << "never on the window's thread";
    EXPECT_EQ(sim::tool_calls()[0].args.back(), probe_script({'C', 'D'}));
    EXPECT_EQ(slice.facts.disks[0].media, "SSD");
    EXPECT_EQ(slice.facts.disks[1].media, "HDD");
    EXPECT_DOUBLE_EQ(slice.facts.disks[1].free_gb, 5.0) << "applied to the list that is current";
    ASSERT_TRUE(slice.probe_facts);
    EXPECT_EQ(slice.probe_facts->hvci_running, TriState::On);

    scan_pc_facts(slice, "d:\\Games\\THE FINALS");  // a later scan starts a new probe
    // PowerShell is already released and may have answered, but the answer stays out of the facts
    // until collect_pc_facts takes it, so this check does not race with the probe.
    EXPECT_EQ(slice.facts.disks[0].media, "") << "a new scan starts without drive types";
    collect_when_done(slice);
    EXPECT_EQ(powershell_calls(), 2);
    EXPECT_EQ(slice.facts.disks[0].media, "SSD");
}

TEST_F(ProbeHandover, ProbeLettersIncludeADriveThatCouldNotBeQueried) {
    // The size of C cannot be read; its letter must still go to the script, next to the D of the
    // scanned folder.
    sim::set_disk('C', std::nullopt);
    PcFactsSlice slice(jobs_);
    scan_pc_facts(slice, "D:\\Games");
    collect_when_done(slice);
    ASSERT_EQ(sim::tool_calls().size(), 1u);
    EXPECT_EQ(sim::tool_calls()[0].args.back(), probe_script({'C', 'D'}));
}

TEST_F(ProbeHandover, EveryReadinessReadingTakesTheProbesMemoryIntegrityAnswer) {
    const char* notice = "Restart your PC to finish some changes (see \"Waiting for restart\" on the Overview).";
    sim::set_code_integrity(std::nullopt);  // the kernel does not answer
    ASSERT_TRUE(write_value(RegRoot::HKLM,
                            "SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\Scenarios\\HypervisorEnforcedCodeIntegrity",
                            "Enabled", RegValue::Dword(1)).ok());
    // The reply has no media lines, just the answer that memory integrity is not running. Held
    // back, it keeps the first frame in the state before any probe facts.
    HeldPowershell powershell("hvci=0\r\n");
    HeadlessUi ui;
    CreationContext context{{"ZintraBoost.exe"}, std::make_shared<RedrawSignal>()};
    apply_style(ImGui::GetStyle());
    AppState app = create_app_state(context);
    start_background_readings(app, context);
    finish_first_scan(app);
    const auto draw = [&] { update(app, ui.fonts()); };

    ui.frame(draw);
    EXPECT_EQ(app.pc_facts.readiness.hvci_running, TriState::Unknown);
    EXPECT_FALSE(ui.shows(notice)) << "unknown running state and no probe facts: no restart suggested";

    powershell.release();
    // Here the frames themselves collect the result, so the loop draws instead of calling
    // collect_pc_facts.
    for (int i = 0; i < 4000 && app.pc_facts.probe.in_flight(); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ui.frame(draw);
    }
    // The probe may have been collected in the last frame of the loop; one more frame is sure to
    // be drawn with its answer.
    ui.frame(draw);
    EXPECT_EQ(app.pc_facts.readiness.hvci_running, TriState::Off);
    EXPECT_TRUE(ui.shows(notice)) << "switched on but not running: restart";

    ASSERT_TRUE(ui.click("THE FINALS", draw));  // a fresh check says Unknown again...
    EXPECT_EQ(app.pc_facts.readiness.hvci_running, TriState::Off) << "...and the same frame restores the probe's answer";
    EXPECT_TRUE(ui.shows("OFF"));
}
