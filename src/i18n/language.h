#pragma once
// One language of the window: its tag, its name in itself, its plural rule, how it writes numbers
// and dates, and its texts. Each language is one file in i18n/lang/ and one row of the table in
// languages.cpp.
#include <cstddef>

// CLDR's plural categories; a language uses some of them (English one and other, Chinese other).
enum class PluralForm { One, Few, Many, Other };

// The CLDR cardinal rules of the program's languages.
enum class PluralRule {
    OneOther,         // en, de: one is 1
    OneManyOther,     // es: one is 1, many is a whole multiple of a million
    ZeroOneManyOther, // fr, pt: one is 0 and 1, many is a whole multiple of a million
    EastSlavic,       // ru: one 1, 21, 31...; few 2-4, 22-24...; many 0, 5-20, 25-30...
    Polish,           // pl: one 1; few 2-4, 22-24...; many 0, 5-21, 25-31...
    OtherOnly,        // zh
};

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// One text of a language. A text that counts has one entry per plural form, its id followed by
// "|one", "|few", "|many" or "|other". Placeholders are named: "{title}", "{count}".
struct TextEntry {
    const char* id;
    const char* text;
};

struct LanguageFile {
    const char* tag;       // BCP 47, as remembered in the registry: "de", "zh-Hans", "pt-BR"
    const char* own_name;  // "Deutsch", as the picker shows it
    PluralRule plural;
    char decimal_mark;     // '.' or ','
    DateOrder date_order;
    char date_separator;   // '/', '.', '-'
    bool needs_cjk_font;   // its letters are not in the embedded fonts
    const TextEntry* entries;
    std::size_t count;
};
