/*
 * Turns the English catalog into a longer, accented one, entry by entry with the same ids and
 * order. The first call builds the texts, then the entries that point into them, then the language
 * record that points at the entries. All three live in one static object, so the returned
 * reference and its pointers stay valid between calls.
 */
#include "harness/pseudo_language.h"

#include <string>
#include <vector>

#include "i18n/languages.h"

namespace {

// Each ASCII letter's accented stand-in (UTF-8); the others stay.
std::string accented(char c) {
    static const char* const LOWER[26] = {"á", "ƀ", "ç", "ď", "é", "ƒ", "ğ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ḿ",
                                          "ñ", "ó", "ṕ", "ʠ", "ř", "š", "ť", "ú", "ṽ", "ŵ", "ẋ", "ý", "ž"};
    static const char* const UPPER[26] = {"Á", "Ɓ", "Ç", "Ď", "É", "Ƒ", "Ğ", "Ĥ", "Í", "Ĵ", "Ķ", "Ĺ", "Ḿ",
                                          "Ñ", "Ó", "Ṕ", "Ǫ", "Ř", "Š", "Ť", "Ú", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z')
        return LOWER[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return UPPER[c - 'A'];
    // Bytes of a multi-byte UTF-8 character also land here and pass through one by one, which
    // keeps the character whole.
    return std::string(1, c);
}

// Placeholders and the program's and game's names stay as they are.
std::string pseudo_text(const std::string& english) {
    std::string out = "[";
    std::size_t letters = 0;
    for (std::size_t i = 0; i < english.size(); i++) {
        // A placeholder is copied whole and doesn't count towards the added length; a "{" without
        // a closing "}" is treated as an ordinary character.
        if (english[i] == '{') {
            const std::size_t close = english.find('}', i);
            if (close != std::string::npos) {
                out += english.substr(i, close - i + 1);
                i = close;
                continue;
            }
        }
        for (const char* name : {"THE FINALS", "Zintra Boost", "ZintraBoost.exe", "%APPDATA%\\ZintraBoost\\backup.json"}) {
            const std::string kept(name);
            if (english.compare(i, kept.size(), kept) == 0) {
                out += kept;
                // One less than the name's length, because the outer loop's i++ steps over its
                // last byte.
                i += kept.size() - 1;
                letters += kept.size();
                goto next;
            }
        }
        out += accented(english[i]);
        letters++;
    next:;
    }
    // About 40 % more, in words that wrap like words.
    for (std::size_t added = 0; added < letters * 2 / 5; added += 5)
        out += " ŀöñğ";
    return out + "]";
}

struct Pseudo {
    std::vector<std::string> texts;
    std::vector<TextEntry> entries;
    LanguageFile file{};
};

Pseudo make_pseudo() {
    Pseudo pseudo;
    const LanguageFile& en = english();
    pseudo.texts.reserve(en.count);
    for (std::size_t i = 0; i < en.count; i++)
        pseudo.texts.push_back(pseudo_text(en.entries[i].text));
    // Starts only when every text is in place, since a growing vector would move short strings and
    // leave these pointers dangling.
    for (std::size_t i = 0; i < en.count; i++)
        pseudo.entries.push_back({en.entries[i].id, pseudo.texts[i].c_str()});
    pseudo.file = {"qps-ploc", "[Ṕšéúďó]", PluralRule::OneOther, ',', DateOrder::DayMonthYear, '.', false,
                   pseudo.entries.data(), pseudo.entries.size()};
    // Moving the vectors out keeps their heap buffers, so the pointers in entries and file still
    // hold; a copy would point into the old object.
    return pseudo;
}

}  // namespace

const LanguageFile& pseudo_language() {
    static const Pseudo pseudo = make_pseudo();
    return pseudo.file;
}
