// What waits for what at the start: the PowerShell probe for the first scan, the bulk buttons'
// previews for the probe, so that their console tools never run at once. Each step is seen not to
// have started while the one before it runs, and then to start.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "app/carry_out.h"
#include "harness/tool_gate.h"
#include "sim/sim_pc.h"
#include "sysfacts/live_readings.h"
#include "tweaks/tweak_slice.h"
#include "ui/boost_page.h"
#include "ui/overview_page.h"
#include "unit/app/app_core_fixture.h"

using namespace app_test;

namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;

int powershell_calls() {
    int n = 0;
    for (const sim::ToolCall& call : sim::tool_calls())
        n += call.program == "powershell";
    return n;
}

// The Overview's row of the Windows drive, as the page shows it now.
std::string windows_drive_row(const AppState& app) {
    for (const CheckLine& row : overview_page(app, LiveReadings{}, 0.0).pc_rows)
        if (row.label.rfind("Windows drive C: ", 0) == 0)
            return row.label;
    return "(no Windows drive row)";
}

class StartOrder : public WindowlessApp {
protected:
    void SetUp() override {
        WindowlessApp::SetUp();
        sim::set_disk('C', DiskBytes{120 * GIB, 500 * GIB});
        PowershellConfig powershell;
        powershell.media = {{'C', "SSD"}};
        sim::set_powershell_config(powershell);
    }
};

}  // namespace

// While the first scan runs (held in its first console tool), frames come and go: the probe has not
// started, PowerShell was not asked, and the drive row says that its type is still coming. The
// frame that takes the first scan starts the probe, whose drive type then replaces the note.
TEST_F(StartOrder, TheProbeStartsOnlyWhenTheFirstScanIsTaken) {
    {
        ToolGate gate;
        AppState& app = start();
        ASSERT_TRUE(gate.wait_for_a_tool());
        for (int i = 0; i < 10; i++)
            begin_frame(app);
        EXPECT_TRUE(first_scan_pending(app.changes));
        EXPECT_FALSE(app.pc_facts.probe.in_flight()) << "the probe started beside the first scan";
        EXPECT_EQ(powershell_calls(), 0);
        EXPECT_EQ(windows_drive_row(app), "Windows drive C: 120 GB free of 500 GB (24 %) - checking drive type...");
        // Meanwhile the tabs show only that the settings are being checked: no rows, no buttons.
        const BoostPage boost = boost_page(app.tweaks, app.changes, app.history);
        EXPECT_TRUE(boost.checking);
        EXPECT_TRUE(boost.groups.empty());
        EXPECT_FALSE(boost.shows_what_will_change);
        const OverviewPage overview = overview_page(app, LiveReadings{}, 0.0);
        EXPECT_TRUE(overview.checking);
        EXPECT_TRUE(overview.groups.empty());
        gate.open();
        while (first_scan_pending(app.changes)) {
            EXPECT_FALSE(app.pc_facts.probe.in_flight());
            EXPECT_EQ(powershell_calls(), 0);
            waker.wait_for_news(0.25);
            begin_frame(app);
        }
        EXPECT_TRUE(app.pc_facts.probe.in_flight() || app.pc_facts.probe_facts) << "taken, and no probe started";
    }
    settle();
    EXPECT_EQ(powershell_calls(), 1);
    EXPECT_EQ(windows_drive_row(*app), "Windows drive C: 120 GB free of 500 GB (24 %) - SSD");
}

// The bulk buttons' previews are read only once the probe has reported: until then the Boost tab
// says it is reading them, and no preview job runs.
TEST_F(StartOrder, ThePreviewsWaitForTheProbe) {
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    sim::set_tool("powershell", [answered](const std::vector<std::string>&) {
        answered.wait();
        return CommandOutput{0, "mediaC=SSD\r\nhvci=0\r\n", ""};
    });
    AppState& app = start();
    (void)::settle(app, waker, [&] { return !engine_busy(app); });
    ASSERT_TRUE(app.pc_facts.probe.in_flight());
    for (int i = 0; i < 10; i++) {
        begin_frame(app);
        EXPECT_FALSE(app.tweaks.preview_job.in_flight()) << "a preview started beside the probe";
    }
    EXPECT_EQ(boost_page(app.tweaks, app.changes, app.history).what_will_change_note, "Reading what the buttons would change...");

    answer.set_value();
    (void)::settle(app, waker, [&] { return !app.pc_facts.probe.in_flight(); });
    for (int i = 0; i < 400 && !app.tweaks.previews_current; i++) {
        begin_frame(app);
        waker.wait_for_news(0.25);
    }
    EXPECT_TRUE(app.tweaks.previews_current) << "the previews never came after the probe";
    EXPECT_NE(boost_page(app.tweaks, app.changes, app.history).what_will_change_note, "Reading what the buttons would change...");
}
