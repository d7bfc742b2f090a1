// The Clean up tab, drawn frame by frame: sizes and the selected total, the confirmation, the
// controls while a run is going, its progress and its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "harness/drawn_colours.h"
#include "harness/headless_ui.h"
#include "harness/test_app.h"
#include "sim/sim_pc.h"
#include "app/app_start.h"
#include "clean/cleaner_slice.h"
#include "ui/cleanup_view.h"
#include "unit/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// Has to match the note of the tab word for word. The run test expects it while DISM works and not
// afterwards.
const std::string DISM_NOTE =
    "This one is slow on purpose (Windows checks every update). You can keep using your PC; closing Zintra Boost is "
    "safe too.";

// A DISM that prints a percentage and then waits until the test lets it finish.
class HeldDism {
public:
    // The script captures `this`, so the object has to outlive the DISM run. The percentage is
    // written before the wait, which lets a test first see "12 %" on the tab and then act in the
    // middle of the run.
    explicit HeldDism(std::uint32_t exit_code) {
        sim::set_streaming_tool("dism", [this, exit_code](const std::vector<std::string>&,
                                                          const std::function<void(std::string_view)>& write) {
            write("[=====    12,3%    ]");
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is checked under the lock, so a release that came before the wait is
            // not missed and a chance wake-up does not end it.
            released_.wait(lock, [this] { return open_; });
            return exit_code;
        });
    }
    ~HeldDism() { release(); }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays true, so a later DISM run of the same test passes without waiting.
        open_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Runs the whole app without a window on a small simulated PC. Tests click by label, draw frames
// until background work is done, and then look at the labels drawn, the app's state and the files
// on disk.
class CleanupTab : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        root_ = temp_tree::make_folder("zb_tab");
        ASSERT_FALSE(root_.empty());
        sim::set_environment("SystemRoot", (root_ / "Windows").string());
        sim::set_user_temp_folder((root_ / "Temp").string());
        // 600 bytes show as "1 KB" and the big file below as "1 MB", so the two categories can be
        // told apart by their sizes.
        temp_tree::write_file(root_ / "Temp" / "setup.log", 600, 30);
        temp_tree::write_file(root_ / "Temp" / "fresh.tmp", 5000, 1);  // too recent
        temp_tree::write_file(root_ / "Windows" / "Temp" / "big.tmp", 1048576, 30);
        // Written just now and still measured later: the age rule of temporary files does not hold
        // for crash dumps.
        temp_tree::write_file(root_ / "Windows" / "Minidump" / "crash.dmp", 1048576, 0);
    }
    void TearDown() override {
        sim::reset();
        temp_tree::remove_folder(root_);
    }

    AppState make_app() { return make_test_app(ui_, std::make_shared<RedrawSignal>()); }
    void frame(AppState& app) { ui_.frame([&] { update(app, ui_.fonts()); }); }
    // Clicks and draws one more frame, which shows what the click changed.
    bool click(AppState& app, const std::string& label) {
        // True means that the label was drawn, not that the click had an effect. A disabled
        // control also gives true, so the tests check the state afterwards.
        const bool drawn = ui_.click(label, [&] { update(app, ui_.fonts()); });
        frame(app);
        return drawn;
    }

    // Draws frames until `done` holds (at most 10 seconds).
    template <class Done>
    bool frames_until(AppState& app, Done done) {
        // 2000 rounds with a pause of 5 milliseconds. Each round draws before it asks, so `done`
        // sees what this frame left behind.
        for (int i = 0; i < 2000; i++) {
            frame(app);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void open_tab_and_measure(AppState& app) {
        frame(app);
        ASSERT_TRUE(click(app, "Clean up"));
        ASSERT_TRUE(frames_until(app, [&] { return app.cleaner.measurement.has_value(); }));
        // One more frame, so that the labels on screen show the sizes that have just arrived.
        frame(app);
    }
    void select_only(AppState& app, std::initializer_list<const char*> ids) {
        // `selected` runs parallel to `categories`. Every category whose id is not in the list is
        // cleared, so an empty list clears them all.
        for (size_t i = 0; i < app.cleaner.categories.size(); i++) {
            bool wanted = false;
            for (const char* id : ids)
                wanted = wanted || app.cleaner.categories[i].id == id;
            // Set directly and not by a click, so tests draw a frame before they look for a label
            // that depends on the selection.
            app.cleaner.selected[i] = wanted;
        }
    }

    fs::path root_;
    HeadlessUi ui_{ImVec2(1000.0f, 3000.0f)};  // tall enough for every row and the report
};

}  // namespace

TEST(SizeText, KilobytesMegabytesGigabytes) {
    // The unit is chosen before rounding: one byte below a megabyte is still counted in kilobytes
    // and rounds up to "1024 KB". 600 bytes are 0.59 KB and round to 1. Only gigabytes get
    // decimals.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 KB"},          {600, "1 KB"},          {1048575, "1024 KB"}, {1048576, "1 MB"},
        {1610612736, "1.50 GB"}, {1073741823, "1024 MB"}, {1073741824, "1.00 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(size_text(bytes), text) << bytes;
    EXPECT_EQ(row_size_text(Measurement{1610612736, 3}, false), "1.50 GB (3 files)");
    // A missing byte count means that the size can't be known beforehand, which is different from
    // a measured 0.
    EXPECT_EQ(row_size_text(Measurement{std::nullopt, 0}, false), "size measured by Windows while cleaning");
    EXPECT_EQ(row_size_text(std::nullopt, true), "measuring...");
    EXPECT_EQ(row_size_text(std::nullopt, false), "");
    EXPECT_EQ(report_line(CleanReport{"Your temporary files", 2048, 0, std::nullopt}), "Your temporary files: 2 KB");
    // The part about files in use is added only when there are some; the line before this has none
    // and ends after the size.
    EXPECT_EQ(report_line(CleanReport{"Windows temporary files", 600, 3, std::nullopt}),
              "Windows temporary files: 1 KB, 3 files in use were left alone");
    // Free and total space are rounded to the nearest whole number: 120.4 becomes 120 and 475.6
    // becomes 476.
    EXPECT_EQ(windows_drive_text('C', 120.4, 475.6), "Windows drive C: 120 GB free of 476 GB");
}

// cleanup_page turns the state of the cleaner and the scanned drives into plain texts and flags,
// so all of this is checked without drawing a frame.
TEST(CleanupPage, DriveLineRowsButtonsAndReport) {
    CleanerSlice slice(JobContext{std::make_shared<BusyFlag>(), nullptr});
    for (const char* title : {"Your temporary files", "Old Windows Update files", "Crash dumps"}) {
        CleanCategory category;
        category.title = title;
        category.description = std::string(title) + " description";
        slice.categories.push_back(category);
    }
    // One flag per category, in the same order; the measurement below follows that order too.
    slice.selected = {true, true, false};

    // Nothing measured, no drive scanned: no sizes, no drive line, a 0 KB total.
    CleanupPage page = cleanup_page(slice, {});
    EXPECT_FALSE(page.windows_drive);
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.rows[0].size, "");
    EXPECT_EQ(page.rows[2].description, "Crash dumps description");
    EXPECT_TRUE(page.rows[1].selected);
    EXPECT_FALSE(page.rows[2].selected);
    EXPECT_EQ(page.clean_label, "Clean selected (0 KB + Windows Update)");
    EXPECT_TRUE(page.controls.clean);
    EXPECT_FALSE(page.progress);
    EXPECT_EQ(page.freed, "");

    // Measured, the Windows drive scanned first, a report held, the question shown.
    slice.measurement = std::vector<Measurement>{{600, 1}, {std::nullopt, 0}, {1048576, 2}};
    slice.report = {CleanReport{"Your temporary files", 2048, 3, std::nullopt},
                    CleanReport{"Old Windows Update files", 0, 0, std::string("Windows skipped it")}};
    slice.confirm = true;
    DiskInfo windows, game;
    // The label marks this as the Windows drive. The second drive is there to show that its
    // figures stay out of the line.
    windows.label = WINDOWS_DRIVE, windows.letter = 'C', windows.free_gb = 120.4, windows.total_gb = 475.6;
    game.label = GAME_DRIVE, game.letter = 'D', game.free_gb = 1.0, game.total_gb = 2.0;
    page = cleanup_page(slice, {windows, game});
    EXPECT_EQ(page.windows_drive, std::optional<std::string>("Windows drive C: 120 GB free of 476 GB"));
    EXPECT_EQ(page.rows[0].size, "1 KB (1 files)");
    EXPECT_EQ(page.rows[1].size, "size measured by Windows while cleaning");
    EXPECT_EQ(page.rows[2].size, "1 MB (2 files)");
    EXPECT_EQ(page.clean_label, "Clean selected (1 KB + Windows Update)");  // the crash dump is not selected
    EXPECT_TRUE(page.confirm);
    // The sum over the report lines, 2048 + 0 bytes. The failed category counts with what it
    // freed.
    EXPECT_EQ(page.freed, "Freed 2 KB");
    ASSERT_EQ(page.report.size(), 2u);
    EXPECT_EQ(page.report[0].text, "Your temporary files: 2 KB, 3 files in use were left alone");
    EXPECT_EQ(page.report[0].error, "");
    // The error is kept apart from the text, so the line with the size looks the same with or
    // without one.
    EXPECT_EQ(page.report[1].text, "Old Windows Update files: 0 KB");
    EXPECT_EQ(page.report[1].error, "Windows skipped it");

    // Without a selection the button is off, even though a measurement and a report are there.
    slice.selected = {false, false, false};
    EXPECT_FALSE(cleanup_page(slice, {}).controls.clean);
}

TEST_F(CleanupTab, RowsSizesAndTheSelectedTotal) {
    // The measurement waits in a subfolder of the temp folder until the first look is over.
    fs::create_directories(root_ / "Temp" / "sub");
    // Atomic because the walk reads it on another thread while the test changes it. As long as it
    // is true the measurement can't finish, which gives the test time to see "measuring...".
    std::atomic<bool> hold{true};
    sim::before_walk_open([&](const std::string&) {
        while (hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    AppState app = make_app();
    frame(app);
    ASSERT_TRUE(click(app, "Clean up"));
    EXPECT_TRUE(ui_.shows("Clean up"));
    EXPECT_TRUE(ui_.shows("Only junk that Windows itself would also throw away. Files in use are skipped and nothing "
                          "personal is touched."));
    EXPECT_TRUE(ui_.shows("measuring..."));
    EXPECT_TRUE(ui_.shows("Clean selected (0 KB + Windows Update)"));  // nothing measured yet
    // Has to come before the wait below, which would otherwise run out of time with the walk still
    // held.
    hold = false;
    ASSERT_TRUE(frames_until(app, [&] { return app.cleaner.measurement.has_value(); }));
    frame(app);
    EXPECT_TRUE(ui_.shows("1 KB (1 files)"));   // Your temporary files: the old file only
    EXPECT_TRUE(ui_.shows("1 MB (1 files)"));   // Windows temporary files
    EXPECT_TRUE(ui_.shows("size measured by Windows while cleaning"));
    EXPECT_TRUE(ui_.shows("Memory dumps from crashes and bluescreens. Keep them if you are still trying to find the "
                          "cause of a crash."));
    // 600 + 1,048,576 bytes are selected; the crash dump is not by default.
    EXPECT_TRUE(ui_.shows("Clean selected (1 MB + Windows Update)"));
    // A click on the title switches the checkbox. With the dump the total is 600 + 2 * 1048576
    // bytes, which rounds to 2 MB.
    ASSERT_TRUE(click(app, "Crash dumps"));
    EXPECT_TRUE(ui_.shows("Clean selected (2 MB + Windows Update)"));

    // Selecting the tab again keeps the measurement; with nothing selected the button is disabled.
    ASSERT_TRUE(click(app, "Clean up"));
    // Looked at directly after the click: a new measurement would still be going or would have
    // thrown away the old sizes.
    EXPECT_FALSE(measuring(app.cleaner));
    for (size_t i = 0; i < app.cleaner.categories.size(); i++) {
        if (app.cleaner.selected[i]) {
            // Clicks the boxes one by one as a user would, so the label and the button have to
            // follow each change.
            ASSERT_TRUE(click(app, app.cleaner.categories[i].title));
        }
    }
    EXPECT_TRUE(ui_.shows("Clean selected (0 KB + Windows Update)"));
    ASSERT_TRUE(click(app, "Clean selected (0 KB + Windows Update)"));
    // The label was there to click, but a disabled button must not bring up the question.
    EXPECT_FALSE(app.cleaner.confirm);
}

TEST_F(CleanupTab, ConfirmationCanBeCancelled) {
    AppState app = make_app();
    open_tab_and_measure(app);
    ASSERT_TRUE(click(app, "Clean selected (1 MB + Windows Update)"));
    EXPECT_TRUE(ui_.shows("Delete the selected files now? This can't be undone."));
    // The question takes the place of the button, so a run can't be asked for twice.
    EXPECT_FALSE(ui_.shows("Clean selected (1 MB + Windows Update)"));
    ASSERT_TRUE(click(app, "Cancel"));
    EXPECT_FALSE(ui_.shows("Delete the selected files now? This can't be undone."));
    EXPECT_FALSE(cleaning(app.cleaner));
    EXPECT_TRUE(fs::exists(root_ / "Temp" / "setup.log"));
}

TEST_F(CleanupTab, CleaningWaitsForTheUpdateRestart) {
    AppState app = make_app();
    open_tab_and_measure(app);
    select_only(app, {"user_temp"});
    frame(app);
    ASSERT_TRUE(click(app, "Clean selected (1 KB + Windows Update)"));
    EXPECT_TRUE(ui_.shows("Yes, clean"));
    // Succeeds because no job is running. From here on no new job may start, or the restart would
    // interrupt it halfway through deleting files.
    ASSERT_TRUE(app.jobs.busy->claim_restart());  // the updater claims the restart while the question shows

    ASSERT_TRUE(click(app, "Yes, clean"));
    // The question was answered with yes, yet the claim made in the meantime wins. The check has
    // to be made when the run starts, not only when the question opens.
    EXPECT_FALSE(cleaning(app.cleaner));
    EXPECT_EQ(ui_.colours_of("Restarting for the update"), std::vector<ImU32>{drawn::WEAK_TEXT});
    ASSERT_TRUE(click(app, "Cancel"));
    ASSERT_TRUE(click(app, "Clean selected (1 KB + Windows Update)"));
    // With the restart claimed, even the question no longer opens.
    EXPECT_FALSE(app.cleaner.confirm);
    EXPECT_FALSE(cleaning(app.cleaner));
    EXPECT_TRUE(fs::exists(root_ / "Temp" / "setup.log"));
}

TEST_F(CleanupTab, RunShowsProgressDisablesControlsAndReports) {
    HeldDism dism(0x800F0806u);
    AppState app = make_app();
    open_tab_and_measure(app);
    select_only(app, {"win_update", "user_temp"});
    sim::set_file_in_use((root_ / "Temp" / "setup.log").string(), false);
    // Old enough to be deleted but in use. It was written after the measurement, so the button
    // below still shows the 600 bytes measured before.
    temp_tree::write_file(root_ / "Temp" / "held.tmp", 10, 30);
    sim::set_file_in_use((root_ / "Temp" / "held.tmp").string(), true);
    frame(app);
    ASSERT_TRUE(click(app, "Clean selected (1 KB + Windows Update)"));
    ASSERT_TRUE(click(app, "Yes, clean"));
    // DISM runs last, so once its line shows, the temporary files are done. DISM now waits, and
    // all checks up to the release see a run that is still going.
    ASSERT_TRUE(frames_until(app, [&] {
        return ui_.shows("Cleaning: Old Windows Update files: 12 % (0 min)");
    }));
    EXPECT_TRUE(ui_.shows(DISM_NOTE));
    EXPECT_TRUE(app.jobs.busy->is_set());  // an update's restart waits for the run

    // While it runs: no checkbox, clean or measure click takes effect; the settings page opens.
    ASSERT_TRUE(click(app, "Crash dumps"));
    // The click found its label, yet the box stays clear: the run works with the selection it was
    // started with.
    EXPECT_FALSE(app.cleaner.selected[7]);
    ASSERT_TRUE(click(app, "Clean selected (1 KB + Windows Update)"));
    EXPECT_FALSE(app.cleaner.confirm);
    ASSERT_TRUE(click(app, "Measure again"));
    EXPECT_TRUE(app.cleaner.measurement.has_value());
    ASSERT_TRUE(click(app, "Open Windows Storage settings"));
    // The simulated PC writes down what would be opened. This button stays usable because it does
    // not touch the run.
    EXPECT_EQ(sim::opened_targets(), std::vector<std::string>{"ms-settings:storagesense"});

    // The quick category's line shows while DISM still runs; DISM's own line is not there yet.
    EXPECT_TRUE(ui_.shows("Freed 1 KB"));
    EXPECT_TRUE(ui_.shows("Your temporary files: 1 KB, 1 files in use were left alone"));
    // Printed too early, this line would tell the user that DISM had finished and freed nothing.
    EXPECT_FALSE(ui_.shows("Old Windows Update files: 0 KB"));

    dism.release();
    ASSERT_TRUE(frames_until(app, [&] { return !cleaning(app.cleaner); }));
    // The run may end during a frame whose labels were already drawn, so one more frame is needed
    // before the report is checked.
    frame(app);
    EXPECT_FALSE(app.jobs.busy->is_set());
    EXPECT_FALSE(ui_.shows(DISM_NOTE));
    EXPECT_TRUE(ui_.shows("Freed 1 KB"));
    EXPECT_TRUE(ui_.shows("Your temporary files: 1 KB, 1 files in use were left alone"));
    // The free space of the simulated drive did not change, so the line says 0 KB. The reason for
    // the failure is a text of its own.
    EXPECT_TRUE(ui_.shows("Old Windows Update files: 0 KB"));
    EXPECT_TRUE(ui_.shows("Windows skipped it (code -2146498554). Usually an update is waiting for a restart: "
                          "restart and try again."));
    // Of the three files in the temp folder only this one was both old enough and free to delete.
    EXPECT_FALSE(fs::exists(root_ / "Temp" / "setup.log"));
    EXPECT_TRUE(fs::exists(root_ / "Temp" / "held.tmp"));
    EXPECT_TRUE(fs::exists(root_ / "Temp" / "fresh.tmp"));
    EXPECT_TRUE(fs::exists(root_ / "Windows" / "Temp" / "big.tmp"));  // not selected

    // Measured again after the run: the report stays, the rows show the new sizes.
    ASSERT_TRUE(frames_until(app, [&] { return app.cleaner.measurement.has_value(); }));
    frame(app);
    EXPECT_TRUE(ui_.shows("0 KB (0 files)"));
    EXPECT_TRUE(ui_.shows("Freed 1 KB"));
}

// The weak drive line under the intro: the Windows drive of the scanned facts, and its new free
// space once a run has ended.
TEST_F(CleanupTab, WindowsDriveLineShowsTheFreeSpaceBeforeAndAfterARun) {
    constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
    // A third of a gigabyte is added to the free space and taken from the total, so 120.33 has to
    // round down and 475.67 up. Cutting off the decimals would show 475.
    sim::set_disk('C', DiskBytes{120 * GIB + GIB / 3, 476 * GIB - GIB / 3});
    HeldDism dism(0);
    AppState app = make_app();
    open_tab_and_measure(app);
    // The labels come in the order they are drawn, so the neighbour of a label is the text
    // directly above or below it.
    const std::vector<std::string> labels = ui_.labels();
    const auto never_touched =
        std::find(labels.begin(), labels.end(),
                  "Never touched: shader caches (deleting them causes stutter in games while they rebuild), Recycle "
                  "Bin, Downloads, Windows.old, Prefetch.");
    ASSERT_NE(never_touched, labels.end());
    // Both checks are needed before the next label is read, as the text might be missing or be the
    // last one drawn.
    ASSERT_NE(never_touched + 1, labels.end());
    EXPECT_EQ(*(never_touched + 1), "Windows drive C: 120 GB free of 476 GB") << "the line follows the intro texts";
    EXPECT_EQ(ui_.colours_of("Windows drive C: 120 GB free of 476 GB"),
              std::vector<ImU32>{drawn::WEAK_TEXT}) << "weak text";

    select_only(app, {"win_update"});
    frame(app);
    ASSERT_TRUE(click(app, "Clean selected (0 KB + Windows Update)"));
    ASSERT_TRUE(click(app, "Yes, clean"));
    // Once the percentage shows, the reading from before DISM has been taken. Changing the drive
    // earlier would leave no difference to report.
    ASSERT_TRUE(frames_until(app, [&] { return ui_.shows("Cleaning: Old Windows Update files: 12 % (0 min)"); }));
    // From 120.33 to 131 gigabytes free: the report has to say 10.67 GB, and the drive line has to
    // move to 131 without a restart of the app.
    sim::set_disk('C', DiskBytes{131 * GIB, 476 * GIB - GIB / 3});  // what DISM freed
    dism.release();
    ASSERT_TRUE(frames_until(app, [&] { return !cleaning(app.cleaner); }));
    frame(app);
    EXPECT_TRUE(ui_.shows("Old Windows Update files: 10.67 GB"));
    EXPECT_TRUE(ui_.shows("Windows drive C: 131 GB free of 476 GB"));
    EXPECT_FALSE(ui_.shows("Windows drive C: 120 GB free of 476 GB"));
}

TEST(WindowsDriveLine, OnlyTheWindowsDrive) {
    EXPECT_EQ(windows_drive_line({}), std::nullopt);
    // Has a letter and sizes like any drive, but its label does not name Windows. No line is
    // better than one with the figures of another drive.
    const DiskInfo game{"SSD", "THE FINALS drive", 80.0, 900.0, 'D'};
    EXPECT_EQ(windows_drive_line({game}), std::nullopt) << "C: could not be read; D: is not the Windows drive";
    // A single drive can hold both Windows and the game. It still counts as the Windows drive,
    // whatever else its label says.
    const DiskInfo both{"", "Windows + THE FINALS drive", 60.4, 237.4, 'C'};
    EXPECT_EQ(windows_drive_line({both, game}), std::optional<std::string>("Windows drive C: 60 GB free of 237 GB"));
}

TEST_F(CleanupTab, EmptySelectionRunsNothingAndMeasuresAgain) {
    AppState app = make_app();
    open_tab_and_measure(app);
    ASSERT_TRUE(click(app, "Clean selected (1 MB + Windows Update)"));
    select_only(app, {});  // every box cleared while the question shows
    // The button can't be pressed without a selection, but the boxes can change while the question
    // is open, so the run itself has to cope with an empty list.
    ASSERT_TRUE(click(app, "Yes, clean"));
    ASSERT_TRUE(frames_until(app, [&] { return !cleaning(app.cleaner); }));
    EXPECT_TRUE(app.cleaner.report.empty());
    // Without report lines there is no total either; "Freed 0 KB" would look like a run that had
    // failed to delete something.
    EXPECT_FALSE(ui_.shows("Freed 0 KB"));
    // Either is right: the new measurement may still be going, or it may have ended within the
    // frames drawn so far.
    EXPECT_TRUE(measuring(app.cleaner) || app.cleaner.measurement.has_value());
    EXPECT_TRUE(fs::exists(root_ / "Temp" / "setup.log"));
}
