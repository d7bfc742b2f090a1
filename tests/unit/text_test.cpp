/*
 * Checks the text helpers with tables of input and expected output: trimming, lossy conversion
 * between UTF-8 and UTF-16, ASCII-only case folding, and counting or cutting by characters.
 * Non-ASCII text is written as byte escapes, so the expected bytes do not depend on the encoding
 * of the source.
 */
#include <gtest/gtest.h>

#include "text/ascii.h"
#include "text/unicode.h"

TEST(TrimText, RemovesEveryUnicodeSpaceAtBothEndsOnly) {
    struct Case {
        std::string in, out;
    };
    // Literals are split after an escape because \x takes every hexadecimal digit that follows:
    // "\xA0" "a b" written as one literal would swallow the a.
    const Case cases[] = {
        {"  powercfg  ", "powercfg"},
        {"\t\n\v\f\r x \r\n", "x"},
        {"\xC2\x85\xC2\xA0" "a b" "\xE1\x9A\x80", "a b"},                    // U+0085, U+00A0, U+1680
        {"\xE2\x80\x80\xE2\x80\x8A" "z" "\xE2\x80\xA8\xE2\x80\xA9", "z"},     // U+2000, U+200A, U+2028, U+2029
        {"\xE2\x80\xAF\xE2\x81\x9F" "q" "\xE3\x80\x80", "q"},                 // U+202F, U+205F, U+3000
        {"\xE2\x80\x8B" "zero width" "\xE2\x80\x8B", "\xE2\x80\x8B" "zero width" "\xE2\x80\x8B"},  // U+200B is no space
        {"   \t\r\n ", ""},
        {"", ""},
        {"inner  \t space", "inner  \t space"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trim_text(c.in), c.out) << c.in;
}

TEST(Utf16Lossy, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string cases_in[] = {
        u"plain", {u'a', 0xD83C, 0xDFAE, u'b'}, {0xD800}, {0xDC00, u'x'}, {0xD800, 0xD800, 0xDC00}, {},
    };
    // Matches cases_in by index. In the fifth case the first 0xD800 has no partner and is
    // replaced, while the second pairs with 0xDC00 and becomes U+10000.
    const std::string cases_out[] = {
        "plain", "a\xF0\x9F\x8E\xAE" "b", "\xEF\xBF\xBD", "\xEF\xBF\xBDx", "\xEF\xBF\xBD\xF0\x90\x80\x80", "",
    };
    for (size_t i = 0; i < std::size(cases_in); i++)
        EXPECT_EQ(utf16_to_utf8_lossy(cases_in[i]), cases_out[i]) << i;
}

TEST(Utf8Lossy, InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    const std::string r = "\xEF\xBF\xBD";
    // The number of replacements depends on how far a sequence was valid. E2 82 is a correct
    // beginning and gives one. C0 can start nothing, and A0 may not follow ED, so there each byte
    // gets its own.
    const Case cases[] = {
        {"ok \xC3\xA9", "ok \xC3\xA9"},
        {"\xFF" "a", r + "a"},
        {"\xC3", r},                          // cut short at the end
        {"\xE2\x82" "x", r + "x"},            // one replacement for the valid beginning
        {"\xC0\xAF", r + r},                  // overlong form
        {"\xED\xA0\x80", r + r + r},          // a UTF-16 surrogate in UTF-8
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {r, r},                               // a real U+FFFD stays one
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_lossy(c.in), c.out);
    // Valid text with 1-, 2- and 4-byte characters survives the way to UTF-16 and back unchanged.
    EXPECT_EQ(utf16_to_utf8_lossy(utf8_to_utf16("Z\xC3\xA9\xF0\x9F\x8E\xAE")), "Z\xC3\xA9\xF0\x9F\x8E\xAE");
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"ABC-xyz_09", "abc-xyz_09"},
        {"{4D36E968-E325-11CE}", "{4d36e968-e325-11ce}"},
        {"\xC3\x84rger \xC3\x89T\xC3\x89", "\xC3\x84rger \xC3\x89t\xC3\x89"},  // Ä and É stay: not ASCII
        {"@[`{", "@[`{"},  // the neighbours of the letter ranges
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ascii_lower(in), out) << in;
    EXPECT_TRUE(ascii_equal_ignoring_case("Desktop.INI", "desktop.ini"));
    // A text that is merely the beginning of the other is not equal.
    EXPECT_FALSE(ascii_equal_ignoring_case("desktop.ini", "desktop.in"));
    EXPECT_FALSE(ascii_equal_ignoring_case("\xC3\x84", "\xC3\xA4"));  // Ä and ä differ outside ASCII
}

TEST(Utf8Characters, CountedAndCutAtCharacterStarts) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string game = "\xF0\x9F\x8E\xAE";
    EXPECT_EQ(character_count(""), 0u);
    EXPECT_EQ(character_count("abc"), 3u);
    EXPECT_EQ(character_count("a" + euro + game), 3u);
    // Two characters are 1 + 3 = 4 bytes here. A limit beyond the end, as in the next line,
    // returns the whole text.
    EXPECT_EQ(first_characters("a" + euro + game + "b", 2), "a" + euro);
    EXPECT_EQ(first_characters("a" + euro, 5), "a" + euro);
    EXPECT_EQ(first_characters(game, 0), "");
    EXPECT_TRUE(starts_utf8_character('a'));
    EXPECT_TRUE(starts_utf8_character(0xE2));
    // 0x82 has the bit pattern 10xxxxxx of a continuation byte, so a cut in front of it would
    // split a character.
    EXPECT_FALSE(starts_utf8_character(0x82));
}
