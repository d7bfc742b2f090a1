// The cleaning run: its order, DISM followed while it runs, the Delivery Optimization command and
// the report lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "clean/categories.h"
#include "clean/clean_run.h"
#include "clean/dism_progress.h"
#include "sim/sim_pc.h"
#include "ui/cleanup_view.h"
#include "unit/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// Title the table gives the "win_update" category. Its progress lines start with this text, so the
// tests build the expected lines from it.
const std::string DISM_TITLE = "Old Windows Update files";
// Begins with the closing bracket because the exit code goes in front: "Windows skipped it (code
// 87" plus this tail makes the whole message.
const std::string SKIPPED_TAIL = "). Usually an update is waiting for a restart: restart and try again.";

// Filled by the progress callback of FakeContext. A call that brings no new report line adds one
// entry to both `lines` and `fractions`, so the same index in the two lists belongs to the same
// call.
struct Recorded {
    std::vector<std::string> lines;  // the progress line as each category starts and as DISM moves on
    // std::nullopt where the progress carried a negative fraction, which is how a run says that no
    // percentage is known.
    std::vector<std::optional<double>> fractions;
    std::vector<std::string> events;  // those lines, and "done {title}" as each report line arrives
    std::vector<CleanReport> finished;  // the report lines as the last progress held them
};

// A run context with a clock that moves `step` seconds on each reading and given free space readings.
struct FakeContext {
    // With the defaults the clock stands still, so DISM texts end in "(0 min)", and every free
    // space reading is missing.
    explicit FakeContext(std::vector<std::optional<double>> readings = {}, double step = 0.0)
        : free_readings(std::move(readings)), clock_step(step) {}

    std::vector<std::optional<double>> free_readings;  // handed out in order
    double clock = 0.0;
    double clock_step = 0.0;
    Recorded seen;

    // The callbacks capture `this`, so the FakeContext has to stay alive and in place until
    // run_clean returns. The tests keep it in a local variable for that reason.
    CleanRunContext make() {
        CleanRunContext context;
        context.free_gib = [this](char) {
            // Once the list is used up, further readings come back as missing, exactly like a
            // drive that could not be read. A test that wants a freed figure from DISM therefore
            // supplies two readings, before and after.
            std::optional<double> reading = free_readings.empty() ? std::nullopt : free_readings.front();
            if (!free_readings.empty())
                free_readings.erase(free_readings.begin());
            return reading;
        };
        // The clock moves before it answers: with a step of 61 the first reading is 61 and the
        // second 122.
        context.seconds_now = [this] { return clock += clock_step; };
        context.progress = [this](const CleanProgress& progress) {
            // The step number equals the count of finished categories: 0 while the first one runs,
            // and already 1 in the call that delivers its report line.
            EXPECT_EQ(progress.step, static_cast<int>(progress.finished.size()));
            // A list that grew means a category has just ended. Any other call is a category
            // starting or DISM moving on, and only those are kept as progress lines.
            if (progress.finished.size() > seen.finished.size()) {
                EXPECT_EQ(progress.finished.size(), seen.finished.size() + 1) << "one line per finished category";
                seen.events.push_back("done " + progress.finished.back().title);
            } else {
                seen.lines.push_back(progress.text);
                seen.fractions.push_back(progress.fraction >= 0.0 ? std::optional<double>(progress.fraction)
                                                                  : std::nullopt);
                seen.events.push_back(progress.text);
            }
            // Stored after the comparison above, which needs the list of the previous call. Stored
            // earlier, no call would ever look like a finished category.
            seen.finished = progress.finished;
        };
        return context;
    }
};

// Looks a category up by id and returns a copy. An unknown id marks the test as failed but does
// not stop it; the caller goes on with an empty category.
CleanCategory category(const std::vector<CleanCategory>& table, const std::string& id) {
    for (const CleanCategory& c : table)
        if (c.id == id)
            return c;
    ADD_FAILURE() << id;
    return {};
}

// Gives each test its own folder tree that plays the part of the Windows folder and the user's
// temp folder, so a run deletes real files without touching the machine's own.
class CleanRun : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        root_ = temp_tree::make_folder("zb_run");
        ASSERT_FALSE(root_.empty());
        sim::set_environment("SystemRoot", (root_ / "Windows").string());
        sim::set_user_temp_folder((root_ / "Temp").string());
        fs::create_directories(root_ / "Temp");
        // Built last, because the folders of the categories come from the environment set above. A
        // test that changes the environment later has to build a new table.
        table_ = build_clean_categories();
    }
    void TearDown() override {
        sim::reset();
        temp_tree::remove_folder(root_);
    }

    // Scripts DISM: each piece is one write, so the borders between pieces are places where the
    // output arrives cut. The pieces are captured by value because the script runs after this
    // function has returned.
    void dism_prints(std::vector<std::string> pieces, std::uint32_t exit_code) {
        sim::set_streaming_tool("dism", [pieces, exit_code](const std::vector<std::string>& args,
                                                             const std::function<void(std::string_view)>& write) {
            // Checked inside the script, so every test that runs DISM this way also checks its
            // command line.
            EXPECT_EQ(args, (std::vector<std::string>{"/Online", "/Cleanup-Image", "/StartComponentCleanup",
                                                      "/NoRestart"}));
            for (const std::string& piece : pieces)
                write(piece);
            return exit_code;
        });
    }

    fs::path root_;
    std::vector<CleanCategory> table_;
};

}  // namespace

TEST_F(CleanRun, ComponentCleanupRunsLastWhateverItsPlaceInTheTable) {
    // The component cleanup is put first on purpose. The other three have to keep their order
    // among themselves, so only "win_update" moves.
    const std::vector<CleanCategory> selected = {category(table_, "win_update"), category(table_, "user_temp"),
                                                 category(table_, "wer"), category(table_, "dumps")};
    std::vector<std::string> ids;
    for (const CleanCategory& c : clean_order(selected))
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"user_temp", "wer", "dumps", "win_update"}));

    dism_prints({"[==  10.0%]"}, 0);
    // One reading for before DISM and one for after it; the folder categories take none, as they
    // count the bytes of the files they delete.
    FakeContext fake({5.0, 5.0});
    const std::vector<CleanReport> reports = run_clean(clean_order(selected), fake.make());
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].title, "Your temporary files");
    EXPECT_EQ(reports[3].title, DISM_TITLE);
    EXPECT_EQ(fake.seen.lines.front(), "Your temporary files");
}

TEST_F(CleanRun, DismProgressFollowsTheLastPercentage) {
    // Chunks of 512 bytes cut the stream anywhere; the localized text puts multi-byte letters on
    // the cuts.
    const std::string localized = "Vorg\xC3\xA4nge werden ausgef\xC3\xBChrt \xE2\x80\x94 ";
    // One copy of the text is 33 bytes, so 91 copies give 3003. That is far more than the 400
    // bytes the output tail keeps and does not divide evenly into chunks, so the cuts fall at
    // different letters.
    std::string long_run;
    while (long_run.size() < 3000)
        long_run += localized;
    // The pieces cover a decimal comma, a decimal point, a closing bracket that arrives later and
    // a percentage after long text. In the last piece 511 letters put the first byte of the dash
    // at byte 512, so a cut there splits the character.
    dism_prints({"Abbildversion: 10.0.19045.4046\r\n", long_run, "[====  12,3%", " ]\r\n" + long_run,
                 "[=======  47.6%]", std::string(511, 'x') + "\xE2\x80\x94" + "99.5%"},
                0);
    FakeContext fake({10.0, 10.0}, 61.0);
    run_clean({category(table_, "win_update")}, fake.make());
    const std::vector<std::string>& lines = fake.seen.lines;
    // Finds the first line with the given start, or lines.end(). Searching backwards from position
    // 0 can match only at position 0, which makes rfind a prefix test.
    const auto first_with = [&](const std::string& start) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], DISM_TITLE);
    EXPECT_EQ(lines[1].rfind(DISM_TITLE + ": starting (", 0), 0u) << lines[1];
    // The same call as lines[1]: while DISM has printed no percentage, the text says "starting"
    // and there is no fraction to draw.
    EXPECT_EQ(fake.seen.fractions[1], std::nullopt);
    const auto twelve = first_with(DISM_TITLE + ": 12 % (");
    const auto forty_eight = first_with(DISM_TITLE + ": 48 % (");
    // Compares positions in the same list. A missing 12 % line would give end(), which is less
    // than nothing, so this check catches that too; a missing 48 % line needs the check that
    // follows.
    EXPECT_LT(twelve, forty_eight);
    EXPECT_NE(forty_eight, lines.end());
    EXPECT_EQ(lines.back().rfind(DISM_TITLE + ": 100 % (", 0), 0u) << lines.back();  // 99.5 rounds up
    // Only the text is rounded. The fraction keeps the exact 99.5 %, so the bar is not yet full
    // when the line says 100 %.
    EXPECT_NEAR(*fake.seen.fractions.back(), 0.995, 1e-9);
    // The clock moves 61 seconds per reading: whole minutes since the start.
    const std::string& last = lines.back();
    // " min)" is five characters long.
    EXPECT_EQ(last.substr(last.size() - 5), " min)");
    // std::stoi starts behind the last bracket and stops at the space. A result above 1 shows that
    // the minutes add up from the start of the step and do not begin again with each update.
    EXPECT_GT(std::stoi(last.substr(last.rfind('(') + 1)), 1);
}

// The tail keeps the newest output in a bounded text of valid UTF-8. It has to cope with
// characters that arrive in parts and with old characters dropped from the front.
TEST(DismTail, StaysSmallAndCutsAtCharacters) {
    OutputTail tail;
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // Each round adds 4 bytes, 4000 in all, so the 400 byte limit is passed after 100 rounds and
    // the front is cut again and again.
    for (int i = 0; i < 1000; i++) {
        // Feed a byte at a time: every character arrives cut.
        const std::string piece = euro + "5";
        for (char byte : piece)
            tail.append(std::string(1, byte));
        EXPECT_LE(tail.text().size(), 400u);
    }
    const std::string& text = tail.text();
    // These three bytes are U+FFFD in UTF-8, the sign that would stand in place of a character cut
    // in two.
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);  // no character was broken
    // The newest bytes have to survive, since the current percentage is at the end of the output.
    EXPECT_EQ(text.substr(text.size() - 4), euro + "5");
    // The top two bits tell the kinds of byte apart: 00 for the digit (0x35), 11 for the first
    // byte of the euro sign (0xE2) and 10 for a byte inside it (0x82). A text that starts inside a
    // character fails with 0x80.
    EXPECT_EQ(static_cast<unsigned char>(text[0]) & 0xC0, text[0] == '5' ? 0x00 : 0xC0);  // starts at a character

    OutputTail invalid;
    // 0xFF cannot occur in UTF-8, so no later byte could complete it. It is replaced, and the text
    // that follows is kept.
    invalid.append("12\xFF");
    invalid.append("%");
    EXPECT_EQ(invalid.text(), "12\xEF\xBF\xBD%");  // invalid bytes become U+FFFD
}

// The number has to stand directly before its percent sign, and the last such number wins. A comma
// counts as a decimal point; a number with two points, or a point without digits, gives no
// percentage at all.
TEST(DismTail, PercentageAndProgressTexts) {
    struct Case {
        std::string tail;
        std::optional<double> percentage;
    };
    // "1.2.3%" has to give nothing: reading only its end would report 2.3 % from what may be a
    // version number.
    const Case cases[] = {
        {"[==  12.3%]", 12.3}, {"[==  12,3%]", 12.3}, {"no percent yet", std::nullopt},
        {"5% then 7%", 7.0},   {"1.2.3%", std::nullopt}, {"% at start", std::nullopt},
        {"abc.%", std::nullopt}, {"100%", 100.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(last_percentage(c.tail), c.percentage) << c.tail;
    // The percentage is rounded to a whole number, so 12.3 shows as 12.
    EXPECT_EQ(dism_progress_text(12.3, 4), "12 % (4 min)");
    EXPECT_EQ(dism_progress_text(std::nullopt, 0), "starting (0 min)");
    // Found by fuzzing: 20 or more digits once showed as "-9223372036854775808 %".
    for (const std::string& digits : {std::string(20, '9'), std::string(400, '9')})
        EXPECT_EQ(dism_progress_text(last_percentage(digits + "%"), 1), "100 % (1 min)") << digits.size();
}

// The code is shown as a signed 32-bit number: 0x800F0806 is 2148468742 unsigned, and less
// 4294967296 that is -2146498554. Small codes such as 87 look the same either way.
TEST(DismResult, ExitCodeTextAndFreedSpace) {
    EXPECT_EQ(dism_exit_text(0x800F0806u), "Windows skipped it (code -2146498554" + SKIPPED_TAIL);
    EXPECT_EQ(dism_exit_text(87), "Windows skipped it (code 87" + SKIPPED_TAIL);
    // The readings are in units of 1024 * 1024 * 1024 bytes, so a gain of 2.5 is 2684354560 bytes.
    EXPECT_EQ(freed_bytes(10.0, 12.5), 2684354560u);
    EXPECT_EQ(freed_bytes(12.5, 10.0), 0u);  // the disk filled up meanwhile: never negative
    // A gain too large for 64 bits stops at the highest value. Converting such a double to an
    // integer directly is undefined in C++.
    EXPECT_EQ(freed_bytes(0.0, 1e30), UINT64_MAX);
}

// A failed DISM still gives a report line with an error and a freed figure; it does not end the
// run without a report.
TEST_F(CleanRun, DismFailuresBecomeReportErrors) {
    dism_prints({"Error: 0x800f0806\r\n"}, 0x800F0806u);
    // The free space falls by 1 during the step, which has to be reported as 0 bytes freed.
    FakeContext fake({40.0, 39.0});
    std::vector<CleanReport> reports = run_clean({category(table_, "win_update")}, fake.make());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, "Windows skipped it (code -2146498554" + SKIPPED_TAIL);
    EXPECT_EQ(reports[0].freed, 0u);

    // An empty function takes the tool away, so the run finds no DISM to start.
    sim::set_streaming_tool("dism", {});
    FakeContext missing({40.0, 41.0});
    reports = run_clean({category(table_, "win_update")}, missing.make());
    EXPECT_EQ(reports[0].error, "program not found: C:\\Windows\\System32\\dism.exe");
    // From 40 to 41 is one unit of 1073741824 bytes.
    EXPECT_EQ(reports[0].freed, 1073741824u);  // the space is compared all the same
}

// A free-space reading that is missing is not an empty drive: the step then has no freed figure,
// and its report line is the title alone.
TEST_F(CleanRun, DismWithoutBothFreeSpaceReadingsReportsNoFreedFigure) {
    // Each row leaves out one reading, both or none. One missing side is enough to drop the
    // figure, because a missing reading taken as 0 would turn the row with only the second reading
    // into 42 GB freed.
    const struct {
        std::optional<double> before, after;
        std::optional<std::uint64_t> freed;
        const char* line;
    } cases[] = {
        {40.0, 42.0, 2147483648u, "Old Windows Update files: 2.00 GB"},
        {std::nullopt, 42.0, std::nullopt, "Old Windows Update files"},
        {40.0, std::nullopt, std::nullopt, "Old Windows Update files"},
        {std::nullopt, std::nullopt, std::nullopt, "Old Windows Update files"},
    };
    for (const auto& c : cases) {
        // Exit code 0 keeps the error empty, so the report line depends on the freed figure alone.
        dism_prints({"[===  100.0%]"}, 0);
        FakeContext fake({c.before, c.after});
        const std::vector<CleanReport> reports = run_clean({category(table_, "win_update")}, fake.make());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].error.has_value());
        // A missing value and 0 are different results here: 0 would be printed as "0 KB".
        EXPECT_EQ(reports[0].freed, c.freed) << c.line;
        EXPECT_EQ(report_line(reports[0]), c.line);
    }
}

TEST_F(CleanRun, DeliveryCacheReportsTheErrorLineAndWhatWasFreed) {
    // The cache lies under the SystemRoot set by the fixture, at the place where the category
    // measures it before and after the command.
    const fs::path cache = root_ / "Windows" / "ServiceProfiles" / "NetworkService" / "AppData" / "Local" /
                           "Microsoft" / "Windows" / "DeliveryOptimization" / "Cache";
    fs::create_directories(cache / "piece");
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // run measures the folder.
    std::ofstream(cache / "a.bin") << std::string(3000, 'a');
    std::ofstream(cache / "piece" / "b.bin") << std::string(1000, 'b');
    std::vector<std::string> script;
    sim::set_tool("powershell", [&](const std::vector<std::string>& args) {
        script = args;
        // The folder holds 4000 bytes before the command and 1000 after it, so 3000 were freed
        // although the command fails.
        fs::remove(cache / "a.bin");  // Windows cleared part of it before it failed
        // The error output starts with an empty line and ends with the position in the script. The
        // report takes the first line that has text and leaves out the rest.
        return CommandOutput{1, "", "\r\nDelete-DeliveryOptimizationCache : The service is busy.\r\nAt line:1\r\n"};
    });
    // No free space readings are needed: this category compares the size of its folder, not the
    // free space of the drive.
    FakeContext fake;
    const std::vector<CleanReport> reports = run_clean({category(table_, "delivery_opt")}, fake.make());
    EXPECT_EQ(script, (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-Command",
                                                "Delete-DeliveryOptimizationCache -Force"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Delivery Optimization cache");
    EXPECT_EQ(reports[0].error, "Delete-DeliveryOptimizationCache : The service is busy.");
    EXPECT_EQ(reports[0].freed, 3000u);

    // Exit code and error output are judged together. Blank error output with a failing code gives
    // the plain word "failed", and normal output with code 0 is no error.
    const struct {
        CommandOutput answer;
        std::optional<std::string> error;
    } answers[] = {
        {CommandOutput{2, "", " \r\n"}, std::string("failed")},
        {CommandOutput{0, "done", ""}, std::nullopt},
        // Exit code 0 with error output is still a failure.
        {CommandOutput{0, "", "Delete-DeliveryOptimizationCache : Access is denied.\r\nAt line:1\r\n"},
         std::string("Delete-DeliveryOptimizationCache : Access is denied.")},
    };
    for (const auto& a : answers) {
        sim::set_tool("powershell", [&](const std::vector<std::string>&) { return a.answer; });
        // The same recorder serves several runs: the first progress of a new run has no finished
        // categories, which empties the list it compares with.
        const CleanReport report = run_clean({category(table_, "delivery_opt")}, fake.make())[0];
        EXPECT_EQ(report.error, a.error) << a.answer.stderr_bytes;
        // These commands delete nothing, so the figure is 0, but it has to be there.
        EXPECT_TRUE(report.freed.has_value()) << "the size is measured after a failure too";
    }
}

TEST_F(CleanRun, FolderCategoriesReportFreedBytesAndFilesInUse) {
    const fs::path temp = root_ / "Temp";
    fs::create_directories(temp / "setup");
    // The files are 30 hours old, past the one day that temporary files are kept. Deleted are 1000
    // and 24 bytes, 1024 together; the 10 bytes of the locked file are not counted as freed.
    temp_tree::write_file(temp / "a.tmp", 1000, 30);
    temp_tree::write_file(temp / "setup" / "locked.tmp", 10, 30);
    temp_tree::write_file(temp / "setup" / "b.tmp", 24, 30);
    sim::set_file_in_use((temp / "setup" / "locked.tmp").string(), true);
    FakeContext fake;
    const std::vector<CleanReport> reports =
        run_clean({category(table_, "user_temp"), category(table_, "wer")}, fake.make());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].freed, 1024u);
    EXPECT_EQ(reports[0].in_use, 1u);
    EXPECT_FALSE(reports[0].error.has_value());
    EXPECT_TRUE(fs::exists(temp / "setup" / "locked.tmp"));
    EXPECT_EQ(reports[1].title, "Error reports");  // no folders (ProgramData and LOCALAPPDATA unset)
    // A category without folders reports 0 bytes and no error. A missing figure is kept for sizes
    // that could not be measured.
    EXPECT_EQ(reports[1].freed, 0u);
    EXPECT_EQ(fake.seen.lines, (std::vector<std::string>{"Your temporary files", "Error reports"}));
}

// Error reports live in five folders under two bases: what is freed is every folder's sum.
TEST_F(CleanRun, ACategoryOfSeveralFoldersCountsEveryFolder) {
    // Both bases have to be set before the table is built below. The table of the fixture was
    // built without them and has no folders for this category.
    sim::set_environment("ProgramData", (root_ / "ProgramData").string());
    sim::set_environment("LOCALAPPDATA", (root_ / "Local").string());
    const fs::path wer = fs::path("Microsoft") / "Windows" / "WER";
    // The amounts differ in their digits, so a wrong sum tells which folder was left out: 103
    // would mean that ReportQueue was missed.
    for (const auto& [folder, bytes] : {std::pair<fs::path, std::uint64_t>{root_ / "ProgramData" / wer / "ReportArchive", 100},
                                        {root_ / "ProgramData" / wer / "ReportQueue", 20},
                                        {root_ / "Local" / wer / "ReportArchive", 3}}) {
        fs::create_directories(folder);
        temp_tree::write_file(folder / "report.wer", bytes, 30);
    }
    FakeContext fake;
    const CleanReport report = run_clean({category(build_clean_categories(), "wer")}, fake.make())[0];
    EXPECT_EQ(report.freed, 123u);
}

// Windows may add pieces to the Delivery Optimization cache while its command runs: a cache that
// grew freed nothing, and never an amount measured from the wrong side.
TEST_F(CleanRun, ADeliveryCacheThatGrowsWhileItIsClearedFreedNothing) {
    const fs::path cache = root_ / "Windows" / "ServiceProfiles" / "NetworkService" / "AppData" / "Local" /
                           "Microsoft" / "Windows" / "DeliveryOptimization" / "Cache";
    fs::create_directories(cache);
    std::ofstream(cache / "a.bin") << std::string(1000, 'a');
    sim::set_tool("powershell", [&](const std::vector<std::string>&) {
        // The folder grows from 1000 to 1500 bytes. The sizes are unsigned, so a plain subtraction
        // would wrap round to a huge amount instead of giving 0.
        std::ofstream(cache / "b.bin") << std::string(500, 'b');
        return CommandOutput{0, "", ""};
    });
    FakeContext fake;
    const CleanReport report = run_clean({category(table_, "delivery_opt")}, fake.make())[0];
    EXPECT_EQ(report.freed, 0u);
    EXPECT_FALSE(report.error.has_value());
}

// Each category's line is handed over as soon as it is done, before the next category starts, so
// that the tab shows it while the slow DISM step still runs.
TEST_F(CleanRun, EachReportLineComesWithTheProgressAsItsCategoryEnds) {
    temp_tree::write_file(root_ / "Temp" / "a.tmp", 2048, 30);
    dism_prints({"[==  10.0%]"}, 0);
    FakeContext fake({5.0, 5.0});
    const std::vector<CleanReport> reports =
        run_clean(clean_order({category(table_, "win_update"), category(table_, "user_temp"), category(table_, "wer")}),
                  fake.make());
    // DISM's first output already holds a percentage, so no "starting" line appears, and the clock
    // stands still at 0 minutes. Each "done" has to come before the next title.
    EXPECT_EQ(fake.seen.events, (std::vector<std::string>{"Your temporary files", "done Your temporary files",
                                                           "Error reports", "done Error reports", DISM_TITLE,
                                                           DISM_TITLE + ": 10 % (0 min)", "done " + DISM_TITLE}));
    // The last progress has to hold the same lines as the returned reports; otherwise the tab
    // would show something else once the run has ended.
    ASSERT_EQ(fake.seen.finished.size(), reports.size());
    for (size_t i = 0; i < reports.size(); i++) {
        EXPECT_EQ(fake.seen.finished[i].title, reports[i].title);
        EXPECT_EQ(fake.seen.finished[i].freed, reports[i].freed);
    }
    EXPECT_EQ(reports[0].freed, 2048u);
}
