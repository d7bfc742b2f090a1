// The updater's rules that need no network: versions, file names, the manifest reader, the base
// address and the SHA-256 digest the simulation uses.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "updater/manifest.h"
#include "updater/sha256.h"
#include "updater/update_server.h"
#include "updater/version.h"

TEST(UpdateVersion, OnlyAStrictlyGreaterListIsNewerThanTheRunningVersion) {
    struct Case {
        const char* offered;
        bool newer;
    };
    // Leading "v"s and outer white space are dropped and a plus sign is accepted. "0.10.0-beta"
    // and "0.10.4294967296" both end in a piece that counts as zero, which makes them equal to the
    // running version, and "0..1" reads as 0, 0, 1.
    const Case cases[] = {
        {"0.10.0", false}, {"v0.10.0", false}, {"0.10.1", true},  {"0.11", true},         {"1", true},
        {"0.10.0.1", true}, {"0.9.9", false},  {"0.10", false},   {"0.10.0-beta", false}, {"vv0.10.1", true},
        {" 0.10.1\n", true}, {"+0.+10.+1", true}, {"", false},    {"x", false},           {"0.10.4294967296", false},
        {"0.10.4294967295", true}, {"0..1", false}, {"V1.0", false},  // only a lower-case "v" is removed: "V1" reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_newer_version(c.offered, "0.10.0"), c.newer) << '"' << c.offered << '"';
}

TEST(UpdateVersion, PiecesThatAreNotNumbersCountAsZero) {
    EXPECT_EQ(version_numbers("0.10.0-beta"), (std::vector<std::uint32_t>{0, 10, 0}));
    // The pieces are "1", "", "x", "+7" and " 3". A space inside the text is not trimmed, so the
    // last piece is no number and counts as zero.
    EXPECT_EQ(version_numbers("v1..x.+7. 3"), (std::vector<std::uint32_t>{1, 0, 0, 7, 0}));
    // The first number is the largest that 32 bits hold; the next one no longer fits and counts as
    // zero.
    EXPECT_EQ(version_numbers("4294967295.4294967296"), (std::vector<std::uint32_t>{4294967295u, 0}));
    // Empty text still gives one zero, so the list has an element to compare.
    EXPECT_EQ(version_numbers(""), (std::vector<std::uint32_t>{0}));
}

TEST(UpdateFileName, FolderPartsAndTwoDotsAnywhereAreRefused) {
    struct Case {
        const char* file;
        bool safe;
    };
    // Either slash is refused wherever it stands, and so are two dots in a row even where they
    // name no parent folder, as in "Zintra..Boost.exe". Single dots are fine in any number.
    const Case cases[] = {
        {"ZintraBoost.exe", true},       {"ZintraBoost-0.11.0.exe", true}, {"a.b.c.exe", true},
        {"bin/ZintraBoost.exe", false},  {"bin\\ZintraBoost.exe", false},  {"../ZintraBoost.exe", false},
        {"Zintra..Boost.exe", false},    {"ZintraBoost.exe..", false},     {"/ZintraBoost.exe", false},
        {"..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_safe_file_name(c.file), c.safe) << c.file;
}

TEST(UpdateManifest, ReadsTheFieldsAndIgnoresOtherKeys) {
    Result<Info> info = read_manifest(
        "{\n  \"version\": \"0.11.0\",\n  \"file\": \"ZintraBoost-0.11.0.exe\",\n  \"sha256\": \"AB\\u0043\\n\",\n"
        "  \"notes\": \"faster \\ud83c\\udfae\",\n  \"channel\": {\"name\": [1, 2.5e3, true, null]}\n}\n");
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info.value().version, "0.11.0");
    EXPECT_EQ(info.value().file, "ZintraBoost-0.11.0.exe");
    EXPECT_EQ(info.value().sha256, "ABC\n");
    EXPECT_EQ(info.value().notes, "faster \xF0\x9F\x8E\xAE");

    // The keys may come in any order, and notes is the one field that may be absent; it then reads
    // as empty.
    Result<Info> without_notes = read_manifest(R"({"file":"a.exe","sha256":"00","version":"1"})");
    ASSERT_TRUE(without_notes.ok()) << without_notes.error();
    EXPECT_EQ(without_notes.value().notes, "");
}

TEST(UpdateManifest, RejectsWithTheReadersMessages) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines and columns count from 1. A value of the wrong type is reported where it starts: in
    // the second line of the "version": 11 case, two spaces, nine characters of key, a colon and a
    // space put the number at column 14. Text that ends too early is reported one column past its
    // last character. In "tru}" the error is at the brace, the first character that does not fit.
    // Missing and duplicate fields carry no position, and an unknown key may not occur twice
    // either.
    const Case cases[] = {
        {R"({"version":"1","version":"2","file":"a","sha256":"x"})", "duplicate field `version`"},
        {R"({"version":"1","file":"a","sha256":"x","extra":1,"extra":2})", "duplicate field `extra`"},
        {R"({"version":"1","sha256":"x"})", "missing field `file`"},
        {R"({"file":"a","sha256":"x"})", "missing field `version`"},
        {R"({"version":"1","file":"a"})", "missing field `sha256`"},
        {"{}", "missing field `version`"},
        {"{\n  \"version\": 11,\n  \"file\": \"a\",\n  \"sha256\": \"x\"\n}", "invalid type: a number, expected a string at line 2 column 14"},
        {"{\"version\":\"1\",\"file\":null,\"sha256\":\"x\"}", "invalid type: null, expected a string at line 1 column 23"},
        {"{\"version\": \"1\",\n\"file\": \"a\"\n\"sha256\": \"x\"}", "expected `,` or `}` at line 3 column 1"},
        {"", "EOF while parsing a value at line 1 column 1"},
        {"{\"version\": \"1", "EOF while parsing a string at line 1 column 15"},
        {"[\"version\"]", "invalid type: an array, expected an object at line 1 column 1"},
        {"{\"version\":\"1\",\"file\":\"a\",\"sha256\":\"x\"} x", "trailing characters at line 1 column 41"},
        {"{version: \"1\"}", "key must be a string at line 1 column 2"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{\"a\": tru}", "expected value at line 1 column 10"},
        {"{\"a\": 01}", "expected `,` or `}` at line 1 column 8"},
        {"{\"a\": \"\\q\"}", "invalid escape at line 1 column 9"},
        {"{\"a\": \"tab\there\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 11"},
        {"{\"a\": \"\\ud800\"}", "unexpected end of hex escape at line 1 column 14"},
        {"{\"a\": [1, 2}", "expected `,` or `]` at line 1 column 12"},
        {"{\"\xC3\xA9\": 1, \"b\": -}", "expected value at line 1 column 16"},  // é is one column
    };
    for (const Case& c : cases) {
        Result<Info> info = read_manifest(c.text);
        ASSERT_FALSE(info.ok()) << c.text;
        EXPECT_EQ(info.error(), c.error) << c.text;
    }
}

TEST(UpdateManifest, DeepNestingIsAnErrorNotACrash) {
    // A hundred thousand open brackets would take a recursive reader as many calls deep and could
    // exhaust the stack, so the reader has to stop at a depth of its own.
    std::string text = "{\"x\": " + std::string(100000, '[');
    Result<Info> info = read_manifest(text);
    ASSERT_FALSE(info.ok());
    // Compares only the start of the message, because the column depends on how deep the reader
    // goes before it gives up.
    EXPECT_EQ(info.error().rfind("recursion limit exceeded at line 1 column ", 0), 0u) << info.error();
}

TEST(UpdateServerAddress, OnlyHttpsIsUsedWithoutTrailingSlashes) {
    struct Case {
        const char* setting;
        const char* base;  // null: refused
    };
    const Case cases[] = {
        {"https://updates.example.org", "https://updates.example.org"},
        {"https://updates.example.org/zb/", "https://updates.example.org/zb"},
        {" HTTPS://127.0.0.1:8443// ", "HTTPS://127.0.0.1:8443"},
        {"http://updates.example.org", nullptr},
        {"ftp://updates.example.org", nullptr},
        {"updates.example.org", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Result<std::string> base = usable_base_address(c.setting);
        if (c.base) {
            ASSERT_TRUE(base.ok()) << c.setting << ": " << base.error();
            EXPECT_EQ(base.value(), c.base);
        } else {
            ASSERT_FALSE(base.ok()) << c.setting;
            // Every refusal has "not https" in its message, including those where only the host is
            // missing.
            EXPECT_NE(base.error().find("not https"), std::string::npos) << base.error();
        }
    }
}

// The time in the query makes the manifest and its signature a new address from one second to the
// next, so a cache on the way does not match an earlier answer.
TEST(UpdateServerAddress, ManifestCarriesTheTimeAndTheDownloadNoQuery) {
    EXPECT_EQ(manifest_address("https://u.example", 1765791005), "https://u.example/version.json?t=1765791005");
    // A clock before 1970 gives a negative time, which is written as 0.
    EXPECT_EQ(manifest_address("https://u.example", -5), "https://u.example/version.json?t=0");
    EXPECT_EQ(signature_address("https://u.example", 1765791005), "https://u.example/version.json.sig?t=1765791005");
    EXPECT_EQ(download_address("https://u.example/zb", "ZintraBoost.exe"), "https://u.example/zb/ZintraBoost.exe");
}

TEST(UpdateServerAddress, TheSettingComesFromTheMachineKeyOrIsBuiltIn) {
    const std::string BUILT_IN = "https://publisher.example/zb";
    // This test has no fixture, so it empties the simulated registry itself, here and at its end.
    sim::reset();
    EXPECT_EQ(configured_update_server(BUILT_IN), BUILT_IN);
    // A value of spaces counts as not set, so clearing the setting by hand brings back the
    // built-in address.
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\ZintraBoost", "UpdateServer", RegValue::Str("  ")).ok());
    EXPECT_EQ(configured_update_server(BUILT_IN), BUILT_IN);
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\ZintraBoost", "UpdateServer",
                            RegValue::Str("https://127.0.0.1:8443/zb")).ok());
    EXPECT_EQ(configured_update_server(BUILT_IN), "https://127.0.0.1:8443/zb");
    // A user's own key does not count: an elevated program takes its update source from where
    // only administrators write.
    ASSERT_TRUE(write_value(RegRoot::HKLM, "SOFTWARE\\ZintraBoost", "UpdateServer", RegValue::Missing()).ok());
    // The machine value was just set to Missing, so this user value is the only one there is, and
    // it still must not be picked up.
    ASSERT_TRUE(write_value(RegRoot::HKCU, "SOFTWARE\\ZintraBoost", "UpdateServer",
                            RegValue::Str("https://elsewhere.example")).ok());
    EXPECT_EQ(configured_update_server(BUILT_IN), BUILT_IN);
    sim::reset();
}

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    // The lengths exercise the padding, which needs at least 9 bytes in blocks of 64. The 56-byte
    // text gives 56 + 9 = 65 and spills into a second block; a million bytes fill exactly 15625
    // blocks, so the padding gets a block to itself.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        Result<std::string> digest = sha256_hex(c.bytes);
        ASSERT_TRUE(digest.ok());
        // Reports the length instead of the bytes, as one of the inputs is a million characters
        // long.
        EXPECT_EQ(digest.value(), c.hex) << c.bytes.size() << " bytes";
    }
}
