// The settings file: what the writer gives, that it reads back, and the one-line refusal, naming
// the place, of every file the reader must not act on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/profile.h"
#include "sim/sim_pc.h"
#include "tweaks/catalog.h"

namespace {

// A small vocabulary, tweak ids first and Clean up category ids second, keeps these tests
// independent of the real catalog. The two lists are not interchangeable: the refusal cases use
// user_temp as a tweak and hags as a category, and both must be unknown there.
const ProfileVocabulary KNOWN{{"game_mode", "hags", "power_plan"}, {"user_temp", "thumbs"}};

// A version 1 file with these members after the header.
std::string with_header(const std::string& members) {
    // The header ends with a comma, so members must not be empty. It is 49 characters long, which
    // puts the first member at column 50; columns expected in the refusal cases depend on this.
    // With an empty tweaks_on list (15 characters) and the closing brace the object ends at column
    // 65, so a second object right behind it is reported at column 66.
    return R"({"format": "ZintraBoost settings", "version": 1, )" + members + "}";
}

}  // namespace

// Pins the exact text: two-space indent, \n line ends and no line break after the last brace. The
// empty leave_alone and startup_off lists are left out, but clean is written as [] because an
// empty list there is a choice of its own.
TEST(ProfileWrite, SmallFileLiterally) {
    Profile profile;
    profile.tweaks_on = {"game_mode"};
    profile.clean = std::vector<std::string>{};
    EXPECT_EQ(write_profile(profile), "{\n"
                                      "  \"format\": \"ZintraBoost settings\",\n"
                                      "  \"version\": 1,\n"
                                      "  \"tweaks_on\": [\n"
                                      "    \"game_mode\"\n"
                                      "  ],\n"
                                      "  \"clean\": []\n"
                                      "}");
}

// What the writer gives must be accepted by the reader and compare equal, including list order and
// the difference between an absent and an empty clean.
TEST(ProfileWrite, ReadsBackTheSameSettings) {
    Profile full;
    full.tweaks_on = {"power_plan", "game_mode"};  // not catalog order: the order is kept
    full.leave_alone = {"hags"};
    // Discord and discord differ only in case and must both survive, as the reader refuses a name
    // given twice. The middle name carries a two-byte character, quotes, a backslash and a tab,
    // which the writer has to escape so that the reader gets the same bytes back.
    full.startup_off = {"Discord", "Caf\xC3\xA9 \"Sync\"\\ \t", "discord"};
    full.clean = std::vector<std::string>{"thumbs", "user_temp"};
    Profile empty_clean;
    empty_clean.clean = std::vector<std::string>{};  // "run no category" stays apart from absent
    // The default Profile matters too: the reader refuses a file without tweaks_on, so the writer
    // has to put that list in even when it is empty.
    for (const Profile& profile : {full, Profile{}, empty_clean}) {
        const std::string text = write_profile(profile);
        const Result<Profile> read = read_profile(text, KNOWN);
        ASSERT_TRUE(read.ok()) << text << "\n" << read.error();
        EXPECT_EQ(read.value(), profile) << text;
    }
}

TEST(ProfileRead, TakesAHandWrittenFileInAnyLayout) {
    // Starts with a UTF-8 byte order mark and a blank line, mixes line ends and puts format last.
    // None of this may matter: the header members are looked up by name, not by position.
    const std::string text = "\xEF\xBB\xBF\r\n{ \"tweaks_on\":[\"hags\"],\r\n\"version\":1,\"startup_off\":[\"Steam\"], "
                             "\"format\":\"ZintraBoost settings\" }\r\n";
    const Result<Profile> read = read_profile(text, KNOWN);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().tweaks_on, std::vector<std::string>{"hags"});
    EXPECT_EQ(read.value().startup_off, std::vector<std::string>{"Steam"});
    // A missing leave_alone reads as an empty list, while a missing clean stays without a value,
    // so "not mentioned" can be told from "run no category".
    EXPECT_TRUE(read.value().leave_alone.empty());
    EXPECT_FALSE(read.value().clean.has_value());
}

TEST(ProfileRead, SizeLimitIsInclusive) {
    std::string text = with_header(R"("tweaks_on": [])");
    // Pads the file with spaces to exactly PROFILE_LIMIT bytes. White space after the closing
    // brace is allowed, so the refusal one byte later can come only from the size.
    text.resize(PROFILE_LIMIT, ' ');
    EXPECT_TRUE(read_profile(text, KNOWN).ok());
    text.push_back(' ');
    const Result<Profile> read = read_profile(text, KNOWN);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), "The settings file is larger than 1 MiB.");
}

// Faults are reported in a fixed order: JSON syntax and repeated members come first, then the
// header, then the members. The version 2 case shows why the order matters: its unknown member,
// profiles, must not hide that the file is for a newer program. The far later version even lacks
// tweaks_on, and still its version is what gets named.
TEST(ProfileRead, RefusesAFileWithOneLineNamingThePlace) {
    struct Case {
        const char* what;
        std::string text;
        // The whole message is compared, so any change of wording, place or quoting in the reader
        // has to be made here as well.
        const char* error;
    };
    // Places count from 1. In the syntax case the third line has two spaces, "version" in columns
    // 3 to 11 and a space, so the stray 1 is at column 13. In the cut-off case the text ends at
    // column 21 and the fault lies one past it, at 22. The Café case gives 26, where counting
    // bytes would give 27. The UTF-16 text is built with an explicit length because it holds a
    // zero byte, at which a plain C string would end. The far later version is the largest 64-bit
    // unsigned number and must be printed in full.
    const Case cases[] = {
        // Not JSON, or not one JSON value.
        {"syntax", "{\n  \"format\": \"ZintraBoost settings\",\n  \"version\" 1\n}",
         "The settings file is not valid JSON (line 3, column 13)."},
        {"empty", "", "The settings file is not valid JSON (line 1, column 1)."},
        // Columns count characters, as an editor shows them: the é is two bytes. The place is where
        // the fault begins: the first character of a token that may not stand there, the first
        // letter of a word that is no literal, the byte that is not UTF-8.
        {"columns in characters", "{\"startup_off\": [\"Caf\xC3\xA9\"] \"tweaks_on\": []}",
         "The settings file is not valid JSON (line 1, column 26)."},
        {"a number where a name belongs", "{\n  12345: 1}", "The settings file is not valid JSON (line 2, column 3)."},
        {"a word after the end", with_header(R"("tweaks_on": [])") + "\n\n\n\n\ntweaks",
         "The settings file has more text after its end (line 6, column 1)."},
        {"a word that is no literal", "{\"tweaks_on\": [nul]}", "The settings file is not valid JSON (line 1, column 16)."},
        {"not UTF-8 at column 23", "{\"startup_off\": [\"Cafe\xE9\"]}",
         "The settings file is not valid JSON (line 1, column 23); it must be saved as UTF-8."},
        {"cut off", R"({"tweaks_on": ["hags")", "The settings file is not valid JSON (line 1, column 22)."},
        {"number too large to hold", with_header(R"("tweaks_on": [1e999])"), "The settings file is not valid JSON."},
        {"not UTF-8", with_header("\"startup_off\": [\"Caf\xE9\"], \"tweaks_on\": []"),
         "The settings file is not valid JSON (line 1, column 70); it must be saved as UTF-8."},
        {"UTF-16", std::string("\xFF\xFE{\0", 4), "The settings file is not valid JSON (line 1, column 1); it must be saved as UTF-8."},
        {"text after the object", with_header(R"("tweaks_on": [])") + "\n}",
         "The settings file has more text after its end (line 2, column 1)."},
        {"a second object", with_header(R"("tweaks_on": [])") + with_header(R"("tweaks_on": [])"),
         "The settings file has more text after its end (line 1, column 66)."},
        {"member twice", with_header(R"("tweaks_on": [], "version": 1)"), "`version` is given twice."},
        {"member twice deeper down", with_header(R"("tweaks_on": [0, {"a": 1, "b": [], "a": 2}])"),
         "`tweaks_on[1].a` is given twice."},
        // A twice given member is reported even when a syntax fault follows, being the first fault.
        {"member twice, then broken", with_header(R"("tweaks_on": [], "tweaks_on": [)"), "`tweaks_on` is given twice."},
        {"not an object", R"(["hags"])", "The settings file is not a JSON object ({ ... })."},

        // The header.
        {"no format", R"({"version": 1, "tweaks_on": []})",
         "`format` is missing: this is not a Zintra Boost settings file."},
        {"other format", R"({"format": "ZintraBoost Settings", "version": 1, "tweaks_on": []})",
         "`format` must be \"ZintraBoost settings\"."},
        {"format not text", R"({"format": ["ZintraBoost settings"], "version": 1, "tweaks_on": []})",
         "`format` must be \"ZintraBoost settings\"."},
        {"no version", R"({"format": "ZintraBoost settings", "tweaks_on": []})", "`version` is missing."},
        {"version as text", R"({"format": "ZintraBoost settings", "version": "1", "tweaks_on": []})",
         "`version` must be a whole number."},
        {"version with a fraction", R"({"format": "ZintraBoost settings", "version": 1.0, "tweaks_on": []})",
         "`version` must be a whole number."},
        {"version 0", R"({"format": "ZintraBoost settings", "version": 0, "tweaks_on": []})",
         "`version` must be 1 or more."},
        {"negative version", R"({"format": "ZintraBoost settings", "version": -1, "tweaks_on": []})",
         "`version` must be 1 or more."},
        // A later version may add members; they must not hide why the file is refused.
        {"later version", R"({"format": "ZintraBoost settings", "version": 2, "tweaks_on": [], "profiles": {}})",
         "This settings file is for a newer Zintra Boost (version 2); this one reads version 1."},
        {"far later version", R"({"format": "ZintraBoost settings", "version": 18446744073709551615})",
         "This settings file is for a newer Zintra Boost (version 18446744073709551615); this one reads version 1."},

        // The members.
        {"misspelt member", with_header(R"("tweaks_on": [], "startup_of": ["Steam"])"),
         "`startup_of` is not a member of a settings file."},
        {"no tweaks_on", with_header(R"("leave_alone": ["hags"])"), "`tweaks_on` is missing (write [] for none)."},
        {"tweaks_on not a list", with_header(R"("tweaks_on": "hags")"), "`tweaks_on` must be a list of tweak ids."},
        {"tweaks_on holds a number", with_header(R"("tweaks_on": ["hags", "game_mode", 3])"),
         "`tweaks_on[2]` must be text."},
        {"unknown tweak", with_header(R"("tweaks_on": ["hags", "game_mode", "foo"])"),
         "`tweaks_on[2]`: unknown tweak id \"foo\"."},
        {"ids are exact", with_header(R"("tweaks_on": ["HAGS"])"), "`tweaks_on[0]`: unknown tweak id \"HAGS\"."},
        {"tweak twice", with_header(R"("tweaks_on": ["hags", "game_mode", "hags"])"),
         "`tweaks_on[2]`: \"hags\" is listed already at `tweaks_on[0]`."},
        {"leave_alone not a list", with_header(R"("tweaks_on": [], "leave_alone": {})"),
         "`leave_alone` must be a list of tweak ids."},
        {"unknown tweak left alone", with_header(R"("tweaks_on": [], "leave_alone": ["user_temp"])"),
         "`leave_alone[0]`: unknown tweak id \"user_temp\"."},
        {"tweak on and left alone", with_header(R"("tweaks_on": ["game_mode", "hags"], "leave_alone": ["power_plan", "hags"])"),
         "`leave_alone[1]`: \"hags\" is in `tweaks_on` too; a tweak is either set or left alone."},
        {"startup_off not a list", with_header(R"("tweaks_on": [], "startup_off": "Steam")"),
         "`startup_off` must be a list of startup item names."},
        {"empty startup name", with_header(R"("tweaks_on": [], "startup_off": ["Steam", ""])"),
         "`startup_off[1]` must not be empty."},
        {"startup name twice", with_header(R"("tweaks_on": [], "startup_off": ["Steam", "Discord", "Steam"])"),
         "`startup_off[2]`: \"Steam\" is listed already at `startup_off[0]`."},
        {"clean null", with_header(R"("tweaks_on": [], "clean": null)"),
         "`clean` must be a list of Clean up category ids."},
        {"unknown category", with_header(R"("tweaks_on": [], "clean": ["thumbs", "hags"])"),
         "`clean[1]`: unknown category id \"hags\"."},
        {"category twice", with_header(R"("tweaks_on": [], "clean": ["thumbs", "thumbs"])"),
         "`clean[1]`: \"thumbs\" is listed already at `clean[0]`."},

        // What the file says is shown escaped and cut short, so that the refusal stays one line.
        {"id with a line break", with_header(R"("tweaks_on": ["hags\nfoo"])"),
         "`tweaks_on[0]`: unknown tweak id \"hags\\nfoo\"."},
        {"long id", with_header("\"tweaks_on\": [\"" + std::string(70, 'x') + "\"]"),
         "`tweaks_on[0]`: unknown tweak id \"" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"."},
        {"member with a quote and a line break", with_header("\"tweaks_on\": [], \"a\\\"\\n\": 1"),
         "`a\\\"\\n` is not a member of a settings file."},
    };
    for (const Case& c : cases) {
        const Result<Profile> read = read_profile(c.text, KNOWN);
        // Stops at the first file that is wrongly accepted, since a successful result has no error
        // to compare; the cases after it then do not run. The short name in what tells which case
        // it was.
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error(), c.error) << c.what;
    }
}

TEST(ProfileVocabulary, NamesEveryTweakAndCategoryOnAPcWithoutEnvironment) {
    // The cleaner's table takes its folders from the environment; the ids a file may name must not
    // depend on it.
    sim::reset();
    // Lists every tweak as switched on and leaves leave_alone empty, because a tweak in both lists
    // is refused.
    Profile every;
    // The tweak ids come from the catalog itself, so a new tweak is covered without a change here.
    for (const Tweak& tweak : catalog())
        every.tweaks_on.push_back(tweak.id);
    // The category ids are written out by hand, not taken from the cleaner's table. A renamed or
    // dropped id then makes the read below fail, and a new category has to be added to this list
    // to be covered.
    every.clean = std::vector<std::string>{"user_temp", "win_temp", "win_update", "delivery_opt",
                                           "wer",       "logs",     "thumbs",     "dumps"};
    // Goes through the real profile_vocabulary in place of KNOWN. One id missing from it would
    // refuse the whole file, and the error printed by the next line names that id.
    const Result<Profile> read = read_profile(write_profile(every), profile_vocabulary());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), every);
    // Ids are matched exactly with the real vocabulary too: a different case alone is enough for a
    // refusal.
    EXPECT_FALSE(read_profile(with_header(R"("tweaks_on": ["Game_Mode"])"), profile_vocabulary()).ok());
    // A plain TEST has no fixture to do this, so it resets the simulated PC itself for whatever
    // test runs next.
    sim::reset();
}
