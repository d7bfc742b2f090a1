/*
 * Exercises the updater's Windows-facing helpers against the real system: hashing, file
 * operations, HTTPS requests and P-256 signatures. The tests share no state, but steps inside one
 * build on each other, as when the file test renames, misses and then deletes the same two paths.
 * The signature test needs a signed sample release, found through an environment variable, and
 * checks it first through the release check and then through the bare digest verifier.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/wide_text.h"
#include "updater/https_client.h"
#include "updater/release_signature.h"
#include "updater/release_source.h"
#include "updater/sha256.h"
#include "updater/signature.h"

namespace {

std::string temp_folder(const char* name) {
    wchar_t buffer[MAX_PATH];
    ::GetTempPathW(MAX_PATH, buffer);
    // GetTempPathW ends its path with a backslash, so the name is appended without a separator.
    std::string folder = from_wide(buffer) + name;
    create_directories(folder);
    return folder;
}

}  // namespace

TEST(UpdaterSha256, BCryptGivesTheStandardDigests) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    // The empty input hashes padding alone; the million bytes fill exactly 15625 blocks of 64, so
    // the padding needs a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        Result<std::string> digest = sha256_hex(c.bytes);
        ASSERT_TRUE(digest.ok()) << digest.error();
        EXPECT_EQ(digest.value(), c.hex);
    }
}

TEST(UpdaterFiles, SaveRenameAndDeleteWithTheSystemsReasons) {
    const std::string folder = temp_folder("zb-updater-files");
    const std::string a = folder + "\\ZintraBoost.exe", b = folder + "\\ZintraBoost.old.exe";
    ASSERT_TRUE(save_file(a, "MZ new").ok());
    ASSERT_TRUE(save_file(b, "MZ stale").ok());
    ASSERT_TRUE(rename_file(a, b).ok());  // replaces the stale file
    EXPECT_EQ(read_file(b), std::optional<std::string>("MZ new"));
    EXPECT_FALSE(is_file(a));

    // The first rename moved the source away, so the same call now fails with Windows code 2, file
    // not found. A missing parent folder gives code 3, path not found.
    Status missing = rename_file(a, b);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("(os error 2)"), std::string::npos) << missing.error();
    Status no_folder = save_file(folder + "\\no such folder\\x.exe", "MZ");
    ASSERT_FALSE(no_folder.ok());
    EXPECT_NE(no_folder.error().find("(os error 3)"), std::string::npos) << no_folder.error();

    // The second delete returns false because the file is already gone. The folder must be empty
    // by now, since RemoveDirectoryW removes only empty ones.
    EXPECT_TRUE(delete_file(b));
    EXPECT_FALSE(delete_file(b));
    ::RemoveDirectoryW(to_wide(folder).c_str());
}

TEST(UpdaterHttps, NoServerIsAnErrorNamingTheAddress) {
    // Port 1 on the loopback address: nothing listens there.
    HttpsRequest request{"https://127.0.0.1:1/version.json?t=1", "ZintraBoost/0.10.0", 5000, 5000, 100};
    Result<HttpsAnswer> answer = https_get(request);
    ASSERT_FALSE(answer.ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(answer.error().rfind("https://127.0.0.1:1/version.json?t=1: ", 0), 0u) << answer.error();
    EXPECT_NE(answer.error().find("WinHTTP error"), std::string::npos) << answer.error();

    request.url = "http://127.0.0.1:1/version.json";
    Result<HttpsAnswer> plain = https_get(request);
    ASSERT_FALSE(plain.ok());
    EXPECT_NE(plain.error().find("not https"), std::string::npos) << plain.error();
}

TEST(UpdaterSignature, BCryptAcceptsTheReleaseScriptsSignatureAndRejectsEveryFlippedBit) {
    // A release made by scripts/make_release.py with the test build's throwaway key, whose public
    // half this program was built with.
    const std::optional<std::string> folder = environment_variable("ZB_SIGNED_SAMPLE");
    ASSERT_TRUE(folder.has_value()) << "ZB_SIGNED_SAMPLE is not set";
    const std::optional<std::string> manifest = read_file(*folder + "/version.json");
    const std::optional<std::string> signature_file = read_file(*folder + "/version.json.sig");
    ASSERT_TRUE(manifest && signature_file) << *folder;
    const ReleaseSource release = built_in_release();
    // The code below uses keys[0] alone, so a second key would go untested.
    ASSERT_EQ(release.keys.size(), 1u);
    Status checked = check_release_signature(*manifest, *signature_file, release.keys);
    EXPECT_TRUE(checked.ok()) << checked.error();

    const std::string digest = bytes_from_hex(sha256_hex(*manifest).value()).value();
    // 128 hex digits decode to 64 bytes, the two 32-byte halves of a P-256 signature.
    const std::string signature = bytes_from_hex(signature_file->substr(0, 128)).value();
    const std::string key = bytes_from_hex(release.keys[0]).value();
    Result<bool> valid = verify_p256_digest(digest, signature, key);
    ASSERT_TRUE(valid.ok()) << valid.error();
    EXPECT_TRUE(valid.value());
    for (size_t bit = 0; bit < signature.size() * 8; bit++) {
        std::string flipped = signature;
        // Bit 13, for example, lies in byte 1 under mask 1 << 5.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        Result<bool> refused = verify_p256_digest(digest, flipped, key);
        // A signature that doesn't match must come back as a successful call holding false, not as
        // an error.
        ASSERT_TRUE(refused.ok()) << refused.error();
        EXPECT_FALSE(refused.value()) << "signature bit " << bit;
    }
    // Steps of 7 save time yet reach all eight positions within a byte, as 7 and 8 share no
    // factor: bits 0, 7, 14 and 21 are byte 0 bit 0, byte 0 bit 7, byte 1 bit 6 and byte 2 bit 5.
    for (size_t bit = 0; bit < manifest->size() * 8; bit += 7) {
        std::string flipped = *manifest;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        EXPECT_FALSE(check_release_signature(flipped, *signature_file, release.keys).ok()) << "manifest bit " << bit;
    }
}
