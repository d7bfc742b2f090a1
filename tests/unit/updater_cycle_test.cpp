// The updater's check cycle and wait against the simulated network, disks and process.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sim/sim_pc.h"
#include "test_release_key.h"
#include "update_fixture.h"
#include "updater/check_cycle.h"
#include "updater/sha256.h"

namespace {

// An executable's bytes: "MZ" and a pattern, `size` bytes in all.
std::string exe_bytes(size_t size, char fill = 'n') {
    // The two letters overwrite the first two fill characters instead of being added, so the
    // length stays exactly `size`. The size-limit tests depend on this.
    std::string bytes(size, fill);
    bytes.replace(0, 2, "MZ");
    return bytes;
}

std::string sha256(const std::string& bytes) {
    return sha256_hex(bytes).value();
}

std::string manifest(const std::string& version, const std::string& file, const std::string& hash) {
    // The values are pasted in without JSON escaping, so callers pass text that is already
    // escaped. The C++ literal "..\\\\ZintraBoost.exe" arrives in the JSON as two backslashes,
    // which a parser reads as one.
    return "{\"version\": \"" + version + "\", \"file\": \"" + file + "\", \"sha256\": \"" + hash + "\"}";
}

// Runs the check cycle on the test's own thread against the global simulation. A test arranges
// server answers, disk or clock, calls cycle(), then reads the outcome back from the simulation
// and from the shared status in links_.
class UpdateCycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulation is reached through free functions, so its state outlives the fixture
        // object. It is cleared before the running program is put on the simulated disk.
        sim::reset();
        sim::add_file(EXE, RUNNING);
        links_.status->set(UpdateStatus{UpdateState::UpToDate, {}});
    }
    void TearDown() override { sim::reset(); }

    // Static, so the captureless lambdas in the failure table can call it without a fixture
    // object.
    static sim::SimAnswer answer(const std::string& body, int status = 200) {
        sim::SimAnswer a;
        a.status = status;
        a.body = body;
        return a;
    }
    // Serves the manifest with its signature by the built-in key.
    void serve_signed(const std::string& text) {
        // The same string is served and signed, so even a malformed manifest carries a matching
        // signature. A failure in such a case therefore comes from the content, not from the
        // signature.
        sim::serve(MANIFEST, answer(text));
        sim::serve(SIGNATURE, answer(key_.sign(text)));
    }
    // Offers 0.10.1 with these bytes and, unless given, their true hash.
    void offer(const std::string& bytes, std::string hash = {}) {
        // A hash passed in goes into the manifest before signing. A wrong one therefore gets past
        // the signature check and is caught after the download.
        serve_signed(manifest("0.10.1", "ZintraBoost-0.10.1.exe", hash.empty() ? sha256(bytes) : hash));
        sim::serve(DOWNLOAD, answer(bytes));
    }
    // The key given to the updater is the public half of the one serve_signed signs with. The
    // server is a parameter so that a test can pass an address that is not https.
    ReleaseSource release(const std::string& server = BASE) const { return {server, {key_.public_hex()}}; }
    CycleEnd cycle() { return run_check_cycle(release(), links_); }
    UpdateStatus status() const { return links_.status->get(); }

    // The program's folder as it was before the cycle.
    void expect_folder_unchanged() {
        // This also demands that no new or old file is left behind, so it does not fit the tests
        // in which a failed rename leaves the downloaded file in place.
        EXPECT_EQ(sim::file_content(EXE), RUNNING);
        EXPECT_FALSE(sim::file_content(NEW_FILE).has_value());
        EXPECT_FALSE(sim::file_content(OLD_FILE).has_value());
    }
    // A failed cycle must show the exact message and also leave the process running with no other
    // program started.
    void expect_failed(const std::string& message) {
        EXPECT_EQ(status().state, UpdateState::Failed);
        EXPECT_EQ(status().text, message);
        EXPECT_FALSE(sim::process_end_code().has_value());
        EXPECT_TRUE(sim::started_programs().empty());
    }

    TestReleaseKey key_;
    // Members are initialised in declaration order and links_ copies busy_ and redraw_, so both
    // must stay declared above it. The tests keep these two pointers to play the part of a job or
    // to inspect the redraw.
    std::shared_ptr<BusyFlag> busy_ = std::make_shared<BusyFlag>();
    std::shared_ptr<RedrawSignal> redraw_ = std::make_shared<RedrawSignal>();
    UpdaterLinks links_{std::make_shared<SharedUpdateStatus>(), busy_, std::make_shared<CheckNowFlag>(), redraw_};
};

}  // namespace

TEST_F(UpdateCycle, SameVersionIsUpToDateAndDownloadsNothing) {
    sim::set_unix_time(1765791005);
    // The running version is 0.10.0. The list covers the same version, the same with a "v", an
    // older one, and one with its last part left out; none of them may count as newer.
    for (const char* version : {"0.10.0", "v0.10.0", "0.9.9", "0.10"}) {
        // Clears the request log of the previous pass. Without it the second pass would count four
        // requests instead of two.
        sim::reset_network();
        serve_signed(manifest(version, "ZintraBoost.exe", std::string(64, '0')));
        EXPECT_EQ(cycle(), CycleEnd::Wait);
        EXPECT_EQ(status().state, UpdateState::UpToDate) << version;
        const std::vector<HttpsRequest> requests = sim::https_requests();
        ASSERT_EQ(requests.size(), 2u) << version;
        EXPECT_EQ(requests[0].url, "https://u.example/zb/version.json?t=1765791005");
        EXPECT_EQ(requests[1].url, "https://u.example/zb/version.json.sig?t=1765791005");
        for (const HttpsRequest& request : requests) {
            EXPECT_EQ(request.body_limit, 10485760u);
            EXPECT_EQ(request.timeout_ms, 60000);
            EXPECT_EQ(request.connect_timeout_ms, 30000);
        }
    }
    expect_folder_unchanged();
}

TEST_F(UpdateCycle, ManifestTimeIsZeroWhenTheClockIsBefore1970) {
    // No server answers here, so the cycle fails. What matters is the address of its first
    // request, where a negative time must appear as 0.
    sim::set_unix_time(-100);
    cycle();
    ASSERT_FALSE(sim::https_requests().empty());
    EXPECT_EQ(sim::https_requests()[0].url, "https://u.example/zb/version.json?t=0");
}

TEST_F(UpdateCycle, ANewerVersionIsVerifiedSwappedInAndStartedWithAfterUpdate) {
    const std::string update = exe_bytes(1048576);  // exactly the smallest valid size
    offer(update);
    // The leftover occupies the name the running program is about to be moved to. The check
    // further down expects RUNNING under that name, so the leftover must give way.
    sim::add_file(OLD_FILE, "MZ left from an earlier update");
    // Takes out a redraw that may already be pending, so the deadline found after the cycle was
    // set by the cycle itself.
    redraw_->take_due(1e12);

    EXPECT_EQ(cycle(), CycleEnd::ProcessEnded);

    // The status holds just the latest state, so the order of the steps is checked through the
    // recorded trace.
    EXPECT_EQ(sim::update_trace(), (std::vector<std::string>{"Checking", "Downloading: 0.10.1", "Ready: 0.10.1"}));
    EXPECT_EQ(status().state, UpdateState::Ready);
    EXPECT_EQ(status().text, "0.10.1");
    EXPECT_TRUE(redraw_->deadline().has_value());
    EXPECT_TRUE(sim::file_content(EXE) == update);  // not printed: a megabyte
    EXPECT_EQ(sim::file_content(OLD_FILE), RUNNING);
    EXPECT_FALSE(sim::file_content(NEW_FILE).has_value());
    const std::vector<HttpsRequest> requests = sim::https_requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].url, DOWNLOAD);  // no query
    // The download has its own limit of 64 MiB (64 * 1048576), larger than the 10 MiB allowed for
    // the manifest and its signature.
    EXPECT_EQ(requests[2].body_limit, 67108864u);
    EXPECT_EQ(requests[2].user_agent, "ZintraBoost/0.10.0");
    // No job running: the restart follows 1.5 seconds after Ready.
    EXPECT_EQ(sim::pauses(), std::vector<double>{1.5});
    const std::vector<sim::ProgramStart> started = sim::started_programs();
    ASSERT_EQ(started.size(), 1u);
    // The start is recorded with forward slashes, so the path is compared with a literal and not
    // with EXE.
    EXPECT_EQ(started[0].exe, "C:/Zintra/ZintraBoost.exe");
    EXPECT_EQ(started[0].argument, "--after-update");
    // An empty optional does not equal 0, so this proves both that the process ended and that its
    // code was 0.
    EXPECT_EQ(sim::process_end_code(), 0);
}

TEST_F(UpdateCycle, UpperCaseHashWithALineBreakIsAccepted) {
    const std::string update = exe_bytes(1048576 + 7);
    std::string hash = sha256(update);
    for (char& c : hash)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The manifest's hash now has a space in front, a newline behind and capital letters. The
    // cycle must ignore all three when comparing.
    offer(update, " " + hash + "\\n");  // a line break, escaped in the JSON text
    EXPECT_EQ(cycle(), CycleEnd::ProcessEnded);
    EXPECT_TRUE(sim::file_content(EXE) == update);  // not printed: a megabyte
}

TEST_F(UpdateCycle, EveryCheckFailureLeavesTheFolderAsItWas) {
    const std::string good = exe_bytes(2 * 1048576);
    const std::string short_exe = exe_bytes(1048575);
    std::string not_mz = good;
    not_mz[0] = 'Z';
    std::string too_large = exe_bytes(67108864 + 1);
    // `requests` tells how far the cycle got before it failed: 1 is the manifest, 2 adds the
    // signature, 3 adds the download.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
        size_t requests;
    };
    // Some rows pin the order of checks. A file both short and wrongly hashed reports the hash, so
    // the hash is compared before size and "MZ". The file over 64 MiB is offered with the hash of
    // all its bytes and still reports a mismatch, unlike the oversized manifest, which is reported
    // as too large. In the syntax row, column 17 is the closing brace after the comma.
    const Case cases[] = {
        {"manifest 404", [] { sim::serve(MANIFEST, answer("", 404)); },
         "could not reach the update server (https://u.example/zb/version.json?t=1765791005: status code 404)", 1},
        {"no server", [] {},
         "could not reach the update server (https://u.example/zb/version.json?t=1765791005: could not connect to the "
         "server (WinHTTP error 12029))", 1},
        {"duplicate", [&] { serve_signed(R"({"version":"1","file":"a","sha256":"b","file":"c"})"); },
         "could not reach the update server (duplicate field `file`)", 2},
        {"missing", [&] { serve_signed(R"({"version":"1","file":"a"})"); },
         "could not reach the update server (missing field `sha256`)", 2},
        {"syntax", [&] { serve_signed("{\"version\": \"1\",}"); },
         "could not reach the update server (key must be a string at line 1 column 17)", 2},
        {"manifest too large", [] { sim::serve(MANIFEST, answer(std::string(10485761, ' '))); },
         "could not reach the update server (https://u.example/zb/version.json?t=1765791005: the answer is larger "
         "than 10485760 bytes)", 1},
        {"bad name", [&] { serve_signed(manifest("0.10.1", "..\\\\ZintraBoost.exe", sha256(good))); },
         "bad file name in version.json", 2},
        {"folder name", [&] { serve_signed(manifest("0.10.1", "bin/ZintraBoost.exe", sha256(good))); },
         "bad file name in version.json", 2},
        {"download 404", [&] { offer(good); sim::serve(DOWNLOAD, answer("", 404)); },
         "https://u.example/zb/ZintraBoost-0.10.1.exe: status code 404", 3},
        {"hash mismatch", [&] { offer(good, sha256(good + "x")); },
         "download check failed (hash mismatch), nothing was changed", 3},
        {"one byte short", [&] { offer(short_exe); }, "download is not a valid exe, nothing was changed", 3},
        {"short and wrong hash", [&] { offer(short_exe, sha256(good)); },
         "download check failed (hash mismatch), nothing was changed", 3},
        {"no MZ", [&] { offer(not_mz); }, "download is not a valid exe, nothing was changed", 3},
        {"over 64 MiB", [&] { offer(too_large); }, "download check failed (hash mismatch), nothing was changed", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers from the previous case must go. Otherwise "no server" would still meet the 404
        // set up before it, and the request counts would add up.
        sim::reset_network();
        sim::set_unix_time(1765791005);
        c.arrange();
        EXPECT_EQ(cycle(), CycleEnd::Wait);
        expect_failed(c.message);
        EXPECT_EQ(sim::https_requests().size(), c.requests);
        expect_folder_unchanged();
    }
}

TEST_F(UpdateCycle, ANonHttpsServerSettingIsRefusedWithoutARequest) {
    // The address is refused before any network use, so the message quotes the setting itself and
    // the request log stays empty.
    EXPECT_EQ(run_check_cycle(release("http://u.example/zb"), links_), CycleEnd::Wait);
    expect_failed("could not reach the update server (the update server address is not https: http://u.example/zb)");
    EXPECT_TRUE(sim::https_requests().empty());
}

TEST_F(UpdateCycle, UnknownOwnPathFailsBeforeWriting) {
    offer(exe_bytes(1048576));
    // Manifest, signature and download are all good here, so the missing path is the one thing
    // that can stop the cycle.
    sim::set_executable_path(std::nullopt);
    EXPECT_EQ(cycle(), CycleEnd::Wait);
    expect_failed("could not determine the path of the running program");
    expect_folder_unchanged();
}

TEST_F(UpdateCycle, FailedSaveOrFirstRenameKeepsTheRunningProgram) {
    const std::string update = exe_bytes(1048576);
    offer(update);
    // An update makes its disk changes in a fixed order: save the new file, move the running
    // program aside, move the new file into place. The number picks which of them fails.
    sim::fail_change_number(1);  // saving the new file
    EXPECT_EQ(cycle(), CycleEnd::Wait);
    expect_failed("could not save the update: Access is denied (os error 5)");
    expect_folder_unchanged();

    // Counting starts again with this call. The second cycle's save succeeds as change 1 and its
    // first rename fails as change 2, which is why the message differs from the one above.
    sim::fail_change_number(2);  // moving the running program aside
    EXPECT_EQ(cycle(), CycleEnd::Wait);
    expect_failed("could not replace the exe: Access is denied (os error 5)");
    EXPECT_EQ(sim::file_content(EXE), RUNNING);
    EXPECT_TRUE(sim::file_content(NEW_FILE) == update);  // stays until the next update overwrites it
}

TEST_F(UpdateCycle, FailedSecondRenamePutsThePreviousProgramBack) {
    const std::string update = exe_bytes(1048576);
    offer(update);
    // Just the third change fails. The rename that puts the old program back comes after it and
    // must succeed, which is why OLD_FILE is gone at the end.
    sim::fail_change_number(3);  // the new file into the program's place
    EXPECT_EQ(cycle(), CycleEnd::Wait);
    expect_failed("could not replace the exe: Access is denied (os error 5)");
    EXPECT_EQ(sim::file_content(EXE), RUNNING);
    EXPECT_FALSE(sim::file_content(OLD_FILE).has_value());
    EXPECT_TRUE(sim::file_content(NEW_FILE) == update);
}

TEST_F(UpdateCycle, RestartWaitsWhileAJobHoldsItBack) {
    offer(exe_bytes(1048576));
    ASSERT_TRUE(busy_->try_hold());
    int pauses = 0;
    bool started_while_busy = false;
    // The hook runs inside each simulated pause, so it can change the job flag while the updater
    // is waiting. Releasing it in the third pause gives three waits of 2 seconds, then the 1.5
    // seconds before the restart.
    sim::set_pause_hook([&](double) {
        started_while_busy |= busy_->is_set() && !sim::started_programs().empty();
        EXPECT_EQ(status().state, UpdateState::Ready);
        if (++pauses == 3)
            busy_->release();  // the job ends during the third pause
    });
    EXPECT_EQ(cycle(), CycleEnd::ProcessEnded);
    EXPECT_FALSE(started_while_busy);
    EXPECT_EQ(sim::pauses(), (std::vector<double>{2.0, 2.0, 2.0, 1.5}));
    EXPECT_EQ(sim::started_programs().size(), 1u);
}

// The hand-over on the simulated clock. A restore point starts during the first 2-second wait, just
// as the cleaning run it waited for ends: it won the race, so the updater waits for it too. A bulk
// action asked for in the last 1.5 seconds is refused, and its button says why.
TEST_F(UpdateCycle, ARestartHoldingJobIsNeverCutOff) {
    offer(exe_bytes(1048576));
    // The jobs share the busy flag with the updater's links. Through it the updater sees a running
    // job, and a job is refused once the restart is claimed.
    JobContext jobs{busy_, redraw_};
    Job<int> restore(RestartRule::Holds, jobs), bulk(RestartRule::Holds, jobs);
    ASSERT_TRUE(busy_->try_hold());  // the cleaning run
    // Atomic because the job body runs on another thread. It spins until this turns true, so
    // start() could not return during the first pause if the body ran inside it.
    std::atomic<bool> restore_may_end{false};
    bool bulk_ran = false;
    int pauses = 0;
    std::vector<bool> held_during_pause;
    sim::set_pause_hook([&](double seconds) {
        EXPECT_TRUE(sim::started_programs().empty()) << "restarted before the pause of " << seconds << " s";
        ++pauses;
        if (pauses == 1) {
            // The release and the new start happen within one pause, so the updater finds the flag
            // set again when it next looks. The release must come first, or the start would meet a
            // flag still held.
            busy_->release();
            EXPECT_EQ(restore.start([&](JobReporter&) {
                while (!restore_may_end.load())
                    std::this_thread::yield();
                return 1;
            }), JobStart::Started);
        }
        if (pauses == 3) {  // the restore point ends during the third wait
            restore_may_end = true;
            // The job ends on a real thread, so this waits in real time, for about 5 seconds at
            // least before giving up. If the flag were still set then, the updater would pause for
            // another 2 seconds and the expected list of pauses would not match.
            for (int i = 0; i < 5000 && busy_->is_set(); i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // By this last pause the updater has claimed the restart, so a new job is turned away
        // although no job is running.
        if (seconds == PAUSE_BEFORE_RESTART) {
            EXPECT_TRUE(bulk.held_for_update());
            EXPECT_EQ(bulk.start([&](JobReporter&) { bulk_ran = true; return 2; }), JobStart::RestartClaimed);
        }
        held_during_pause.push_back(busy_->is_set());
    });

    EXPECT_EQ(cycle(), CycleEnd::ProcessEnded);

    EXPECT_EQ(sim::pauses(), (std::vector<double>{2.0, 2.0, 2.0, 1.5}));
    // Recorded at the end of each pause: the restore point has taken over, is still running, has
    // ended, and finally the restart is claimed. The last false shows that the claim does not
    // appear as a busy flag.
    EXPECT_EQ(held_during_pause, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(restore.collect().has_value());
    EXPECT_FALSE(bulk_ran);
    EXPECT_EQ(sim::started_programs().size(), 1u);
}

TEST_F(UpdateCycle, TheProcessEndsEvenWhenTheNewProgramCannotStart) {
    offer(exe_bytes(1048576));
    // The swap on disk is already done when the start is refused, and the process must still end
    // with code 0.
    sim::refuse_program_starts(true);
    EXPECT_EQ(cycle(), CycleEnd::ProcessEnded);
    EXPECT_TRUE(sim::started_programs().empty());
    EXPECT_EQ(sim::process_end_code(), 0);
}

TEST_F(UpdateCycle, WaitIsNinehundredPausesUnlessCheckNowIsSet) {
    wait_for_next_check(links_);
    const std::vector<double> full = sim::pauses();
    // 900 pauses of 2 seconds make 1800 seconds, or half an hour between checks.
    EXPECT_EQ(full.size(), 900u);
    EXPECT_EQ(full.front(), 2.0);

    sim::reset();
    // Set before the wait begins, so the flag must be looked at before the first pause. It is also
    // cleared, or the following wait would end at once too.
    links_.check_now->value = true;
    wait_for_next_check(links_);
    EXPECT_TRUE(sim::pauses().empty());
    EXPECT_FALSE(links_.check_now->value.load());  // consumed

    // Pressed during a pause: noticed before the next one.
    sim::reset();
    int pauses = 0;
    sim::set_pause_hook([&](double) {
        if (++pauses == 7)
            links_.check_now->value = true;
    });
    wait_for_next_check(links_);
    EXPECT_EQ(sim::pauses().size(), 7u);
    EXPECT_FALSE(links_.check_now->value.load());
}

TEST_F(UpdateCycle, TheThreadChecksAtOnceAndAgainWhenAsked) {
    // The first check fails (no server); "Check for updates" during the wait starts the next one,
    // which finds an update and hands over.
    int pauses = 0;
    // Nothing is served until the fifth pause, so the first check has to fail. The test is for
    // exactly 5, so the sixth pause, just before the restart, does not set the flag again.
    sim::set_pause_hook([&](double) {
        if (++pauses == 5) {
            offer(exe_bytes(1048576));
            links_.check_now->value = true;
        }
    });
    // Runs on the test's thread and returns because the second check ends the simulated process.
    run_updater(release(), links_);
    const std::vector<std::string> trace = sim::update_trace();
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[0], "Checking");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message holds the address with its time and is left out.
    EXPECT_EQ(trace[1].rfind("Failed: could not reach the update server (", 0), 0u);
    EXPECT_EQ(trace[2], "Checking");
    EXPECT_EQ(trace[4], "Ready: 0.10.1");
    EXPECT_EQ(sim::pauses().size(), 6u);  // five waiting, then the pause before the restart
    EXPECT_EQ(sim::process_end_code(), 0);
}
