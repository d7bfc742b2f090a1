// Signed releases: version.json.sig against the built-in keys, through the whole check cycle,
// with real ECDSA P-256 signatures made at test time.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "test_release_key.h"
#include "update_fixture.h"
#include "updater/check_cycle.h"
#include "updater/release_signature.h"
#include "updater/sha256.h"

namespace {

const std::string NOT_SIGNED_TEXT = "the update is not signed by Zintra Boost";
const std::string MALFORMED_TEXT =
    "the update is not signed by Zintra Boost (version.json.sig is not 128 hexadecimal digits)";

sim::SimAnswer answer(const std::string& body, int status = 200) {
    sim::SimAnswer a;
    a.status = status;
    a.body = body;
    return a;
}

// The digest always matches the given bytes, so no test here fails on it by accident. The file
// name stays the same whatever the version is.
std::string manifest_for(const std::string& version, const std::string& bytes) {
    return "{\n  \"version\": \"" + version + "\",\n  \"file\": \"ZintraBoost-0.10.1.exe\",\n  \"sha256\": \"" +
           sha256_hex(bytes).value() + "\"\n}\n";
}

// Takes the bytes by value, so the caller's text stays intact for the other cases.
std::string flip_bit(std::string bytes, size_t at, int bit) {
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    return bytes;
}

// The signature's text with one bit of its 64 bytes flipped.
std::string signature_with_flipped_bit(const std::string& text, size_t byte, int bit) {
    // Only the 128 digits are decoded, without the line break after them. They are 64 bytes: r in
    // bytes 0 to 31 and s in bytes 32 to 63.
    const std::string raw = bytes_from_hex(text.substr(0, 128)).value();
    return hex_of(flip_bit(raw, byte, bit)) + "\n";
}

// Each test has its own new key and starts with the running program on disk. The clock is fixed
// because the time appears in the addresses that the error texts quote.
class SignedUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_unix_time(1765791005);
        sim::add_file(EXE, RUNNING);
    }
    void TearDown() override { sim::reset(); }

    // Runs one whole check with the given public keys. The links are shared with the cycle, so
    // status() afterwards shows what that cycle left behind.
    CycleEnd cycle(const std::vector<std::string>& keys) {
        return run_check_cycle(ReleaseSource{BASE, keys}, links_);
    }
    UpdateStatus status() const { return links_.status->get(); }

    // A refused update must leave the program as it was, with neither the new file nor the old one
    // lying beside it.
    void expect_folder_unchanged() {
        EXPECT_EQ(sim::file_content(EXE), RUNNING);
        EXPECT_FALSE(sim::file_content(NEW_FILE).has_value());
        EXPECT_FALSE(sim::file_content(OLD_FILE).has_value());
    }

    TestReleaseKey key_;
    UpdaterLinks links_{std::make_shared<SharedUpdateStatus>(), std::make_shared<BusyFlag>(),
                        std::make_shared<CheckNowFlag>(), std::make_shared<RedrawSignal>()};
};

}  // namespace

TEST_F(SignedUpdate, OnlyAValidSignatureByABuiltInKeyLetsTheUpdateIn) {
    // The download and its digest are right in every case, so the outcome depends on the
    // manifest's text and its signature alone.
    std::string update(1048576, 'n');
    update.replace(0, 2, "MZ");
    const std::string manifest = manifest_for("0.10.1", update);
    const std::string good = key_.sign(manifest);
    const TestReleaseKey other;
    std::string upper = good;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    struct Case {
        const char* name;
        std::string served_manifest;
        std::string signature;  // the body of version.json.sig; with status 0, why no answer came
        int signature_status;   // of its answer; 0: none (a time-out, a TLS failure)
        std::string failure;    // empty: the update is installed
    };
    // Index 20 of the manifest is the second dot of 0.10.1, and flipping its lowest bit makes it a
    // slash. Length is checked before the curve is involved: 126, 127 and 130 digits, two
    // signatures and a "g" all count as malformed, while 128 zeros have the right form and fail as
    // a signature. The oversized answer is 10485761 bytes, one more than the limit.
    const Case cases[] = {
        {"correct", manifest, good, 200, ""},
        {"upper case, CRLF and spaces", manifest, "  " + upper.substr(0, 128) + "\r\n", 200, ""},
        {"bit flipped in version.json", flip_bit(manifest, 20, 0), good, 200, NOT_SIGNED_TEXT},
        {"bit flipped in the version", flip_bit(manifest, manifest.find("0.10.1") + 5, 1), good, 200,
         NOT_SIGNED_TEXT},  // 0.10.1 becomes 0.10.3
        {"bit flipped in r", manifest, signature_with_flipped_bit(good, 3, 4), 200, NOT_SIGNED_TEXT},
        {"bit flipped in s", manifest, signature_with_flipped_bit(good, 63, 0), 200, NOT_SIGNED_TEXT},
        {"signed by another key", manifest, other.sign(manifest), 200, NOT_SIGNED_TEXT},
        {"signature of a different version.json", manifest, key_.sign(manifest_for("0.10.2", update)), 200,
         NOT_SIGNED_TEXT},
        {"r and s zero", manifest, std::string(128, '0'), 200, NOT_SIGNED_TEXT},
        // Untrusted text never reaches the manifest reader: read first, it would fail as broken JSON.
        {"broken JSON signed by another key", "{\"version\": ", other.sign("{\"version\": "), 200, NOT_SIGNED_TEXT},
        {"broken JSON without a signature", "{\"version\": ", "not found", 404,
         NOT_SIGNED_TEXT + " (https://u.example/zb/version.json.sig?t=1765791005: status code 404)"},
        {"empty", manifest, "", 200, MALFORMED_TEXT},
        {"truncated", manifest, good.substr(0, 126), 200, MALFORMED_TEXT},
        {"one digit short", manifest, good.substr(0, 127), 200, MALFORMED_TEXT},
        {"too long", manifest, good.substr(0, 128) + "00", 200, MALFORMED_TEXT},
        {"not hexadecimal", manifest, "g" + good.substr(1), 200, MALFORMED_TEXT},
        {"two signatures", manifest, good + good, 200, MALFORMED_TEXT},
        {"missing", manifest, "not found", 404,
         NOT_SIGNED_TEXT + " (https://u.example/zb/version.json.sig?t=1765791005: status code 404)"},
        // A signature that could not be fetched blames the server, not the release.
        {"server error", manifest, "oops", 500,
         "could not reach the update server (https://u.example/zb/version.json.sig?t=1765791005: status code 500)"},
        {"time-out", manifest, "the server did not answer in time", 0,
         "could not reach the update server (the server did not answer in time)"},
        {"TLS failure", manifest, "the server's certificate is not trusted", 0,
         "could not reach the update server (the server's certificate is not trusted)"},
        {"larger than the manifest limit", manifest, std::string(10485761, '0'), 200,
         NOT_SIGNED_TEXT + " (https://u.example/zb/version.json.sig?t=1765791005: the answer is larger than "
                           "10485760 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that installs replaces the running program, and requests add up, so every case
        // starts from a new simulation.
        sim::reset();
        sim::set_unix_time(1765791005);
        sim::add_file(EXE, RUNNING);
        sim::serve(MANIFEST, answer(c.served_manifest));
        sim::SimAnswer signature = answer(c.signature, c.signature_status);
        // With status 0 the text moves from the body to the answer's error, so that the fetch
        // itself fails.
        if (c.signature_status == 0)
            signature = sim::SimAnswer{0, "", "", c.signature, 0.0};
        sim::serve(SIGNATURE, signature);
        sim::serve(DOWNLOAD, answer(update));

        const CycleEnd end = cycle({key_.public_hex()});
        if (c.failure.empty()) {
            // After an install the cycle ends with ProcessEnded and does not wait for the next
            // check.
            EXPECT_EQ(end, CycleEnd::ProcessEnded);
            EXPECT_EQ(status().state, UpdateState::Ready);
            EXPECT_TRUE(sim::file_content(EXE) == update);  // not printed: a megabyte
            continue;
        }
        EXPECT_EQ(end, CycleEnd::Wait);
        EXPECT_EQ(status().state, UpdateState::Failed);
        EXPECT_EQ(status().text, c.failure);
        // Nothing of the manifest was used: no download, no file written, no restart.
        EXPECT_EQ(sim::https_requests().size(), 2u);
        EXPECT_TRUE(sim::started_programs().empty());
        expect_folder_unchanged();
    }
}

TEST_F(SignedUpdate, ASignedOlderOrEqualReleaseServedAgainIsNeverInstalled) {
    for (const char* version : {"0.10.0", "v0.10.0", "0.9.9", "0.10.0-beta"}) {
        SCOPED_TRACE(version);
        // Clears only the network, which sets the request count back to zero. The running program
        // and the clock from SetUp() stay.
        sim::reset_network();
        std::string old_release(2 * 1048576, 'o');
        old_release.replace(0, 2, "MZ");
        // The old release is complete: valid signature, matching digest, and the download is
        // there. The version comparison alone keeps it out, and "0.10.0-beta" counts as equal
        // since its last piece reads as zero.
        const std::string manifest = manifest_for(version, old_release);
        sim::serve(MANIFEST, answer(manifest));
        sim::serve(SIGNATURE, answer(key_.sign(manifest)));
        sim::serve(DOWNLOAD, answer(old_release));
        EXPECT_EQ(cycle({key_.public_hex()}), CycleEnd::Wait);
        // This is the normal end of a check, not a failure, so no error is shown for it.
        EXPECT_EQ(status().state, UpdateState::UpToDate);
        EXPECT_EQ(sim::https_requests().size(), 2u);  // the executable is not even fetched
        expect_folder_unchanged();
    }
}

TEST_F(SignedUpdate, AnyBuiltInKeyMaySignSoThatKeysCanBeReplaced) {
    const TestReleaseKey retiring, next;
    std::string update(1048576, 'n');
    update.replace(0, 2, "MZ");
    const std::string manifest = manifest_for("0.10.1", update);
    sim::serve(MANIFEST, answer(manifest));
    // Only the new key signs. The two cycles below see the same served files and differ just in
    // the keys they know.
    sim::serve(SIGNATURE, answer(next.sign(manifest)));
    sim::serve(DOWNLOAD, answer(update));

    EXPECT_EQ(cycle({retiring.public_hex()}), CycleEnd::Wait);  // a build that knows only the old key
    EXPECT_EQ(status().text, NOT_SIGNED_TEXT);
    expect_folder_unchanged();

    // The matching key is second in the list, so a first key that does not fit must not end the
    // search.
    EXPECT_EQ(cycle({retiring.public_hex(), next.public_hex()}), CycleEnd::ProcessEnded);
    EXPECT_TRUE(sim::file_content(EXE) == update);  // not printed: a megabyte
}

TEST(ReleaseSignature, AKeyThatIsNoPointOfTheCurveIsNeverAccepted) {
    const TestReleaseKey key;
    const std::string manifest = "{}";
    std::string broken = key.public_hex();
    // Changes one digit and keeps the text hexadecimal and of the same length, so the key passes
    // as text and fails only as a point.
    broken[129] = broken[129] == '0' ? '1' : '0';  // Y no longer fits X
    Status checked = check_release_signature(manifest, key.sign(manifest), {broken});
    ASSERT_FALSE(checked.ok());
    // Only the start is compared, as more detail may follow it.
    EXPECT_EQ(checked.error().rfind(NOT_SIGNED_TEXT, 0), 0u) << checked.error();
    // A key that cannot be used is passed over; the good one after it still accepts the signature.
    EXPECT_TRUE(check_release_signature(manifest, key.sign(manifest), {broken, key.public_hex()}).ok());
}
