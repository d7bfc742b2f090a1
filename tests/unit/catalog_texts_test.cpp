// The window's catalog of texts: every language file against English (ids, placeholders, plural
// forms, nothing left untranslated by mistake), CLDR's plural rules, the fallback to English, the
// numbers and dates of each language, and which language the window starts in.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>

#include "i18n/choice.h"
#include "i18n/languages.h"
#include "i18n/plural.h"
#include "i18n/texts.h"
#include "i18n/ui_languages.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace {

std::map<std::string, std::string> entries(const LanguageFile& language) {
    std::map<std::string, std::string> map;
    for (std::size_t i = 0; i < language.count; i++)
        map[language.entries[i].id] = language.entries[i].text;
    return map;
}

std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string::npos)
            names.insert(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// "boost.apply_all|one" -> {"boost.apply_all", "one"}; no suffix for a text that does not count.
std::pair<std::string, std::string> split_form(const std::string& id) {
    const std::size_t bar = id.find('|');
    if (bar == std::string::npos)
        return {id, ""};
    return {id.substr(0, bar), id.substr(bar + 1)};
}

// Texts that may be the same as English: names, units, pure placeholders, and words some
// languages share with it ("Optional").
const std::set<std::string> SAME_EVERYWHERE = {
    "top.ok", "tab.the_finals", "size.kb", "size.mb", "size.gb", "overview.group_heading", "settings.list", "tab.boost",
    "finals.skip.network", "finals.skip.inspector", "finals.skip.boot", "overview.optional",
};

std::string form_names(const std::set<std::string>& forms) {
    std::string text;
    for (const std::string& form : forms)
        text += form + " ";
    return text;
}

}  // namespace

TEST(CatalogTexts, EveryTranslationMatchesEnglish) {
    const std::map<std::string, std::string> english_texts = entries(english());
    for (const auto& [id, text] : english_texts)
        EXPECT_FALSE(text.empty()) << "English " << id;
    for (const LanguageFile* language : all_languages()) {
        if (language == &english())
            continue;
        std::map<std::string, std::set<std::string>> forms;  // per counting text, the forms given
        for (const auto& [id, text] : entries(*language)) {
            const std::string where = std::string(language->tag) + " " + id;
            ASSERT_TRUE(english_texts.count(id) || english_texts.count(split_form(id).first + "|other"))
                << where << ": an id English does not have";
            EXPECT_FALSE(text.empty()) << where;
            const auto [base, form] = split_form(id);
            const std::string& source = english_texts.count(id) ? english_texts.at(id) : english_texts.at(base + "|other");
            EXPECT_EQ(placeholders(text), placeholders(source)) << where << ": \"" << text << "\"";
            if (!form.empty())
                forms[base].insert(form);
            else
                EXPECT_TRUE(text != source || SAME_EVERYWHERE.count(id)) << where << " is the English text: " << text;
        }
        std::set<std::string> wanted;
        for (PluralForm form : plural_forms(language->plural))
            wanted.insert(plural_suffix(form));
        for (const auto& [base, given] : forms)
            EXPECT_EQ(given, wanted) << language->tag << " " << base << " gives " << form_names(given);
    }
}

TEST(CatalogTexts, EveryLanguageHasAName) {
    std::set<std::string> tags;
    for (const LanguageFile* language : all_languages()) {
        EXPECT_TRUE(tags.insert(language->tag).second) << language->tag;
        EXPECT_EQ(language_by_tag(language->tag), language);
    }
    const std::map<std::string, std::string> names = {
        {"en", "English"}, {"zh-Hans", "简体中文"}, {"ru", "Русский"}, {"es", "Español"},
        {"pt-BR", "Português (Brasil)"}, {"de", "Deutsch"}, {"fr", "Français"}, {"pl", "Polski"},
    };
    ASSERT_EQ(all_languages().size(), names.size());
    for (const auto& [tag, name] : names) {
        ASSERT_NE(language_by_tag(tag), nullptr) << tag;
        EXPECT_EQ(language_by_tag(tag)->own_name, name);
    }
}

TEST(PluralRules, CountsTakeTheFormsOfCldr) {
    const std::uint64_t counts[] = {0, 1, 2, 4, 5, 11, 12, 21, 22, 25, 101, 111, 1000000};
    // One letter per count: o(ne), f(ew), m(any), x (other).
    const std::map<std::string, std::string> expected = {
        {"en", "xoxxxxxxxxxxx"}, {"de", "xoxxxxxxxxxxx"}, {"es", "xoxxxxxxxxxxm"},
        {"fr", "ooxxxxxxxxxxm"}, {"pt-BR", "ooxxxxxxxxxxm"}, {"zh-Hans", "xxxxxxxxxxxxx"},
        {"ru", "moffmmmofmomm"}, {"pl", "moffmmmmfmmmm"},
    };
    for (const auto& [tag, letters] : expected) {
        const LanguageFile* language = language_by_tag(tag);
        ASSERT_NE(language, nullptr);
        std::string got;
        for (std::uint64_t count : counts)
            got += "ofmx"[static_cast<int>(plural_form(language->plural, count))];
        EXPECT_EQ(got, letters) << tag;
    }
}

TEST(CatalogTexts, MissingTextsComeFromEnglish) {
    static const TextEntry partial_entries[] = {
        {"tab.boost", "Schub"},
        {"tooltip.more|one", "und {count} weiterer"},
        {"tooltip.more|other", "und {count} weitere"},
    };
    const LanguageFile partial = {"xx", "Partial", PluralRule::Polish, ',', DateOrder::DayMonthYear, '.', false,
                                  partial_entries, std::size(partial_entries)};
    const Texts texts(partial);
    EXPECT_EQ(texts.text("tab.boost"), "Schub");
    EXPECT_EQ(texts.text("tab.history"), "History");
    EXPECT_EQ(texts.text("boost.apply_all", {{"count", "3"}}), "Apply all recommended (3)");
    // A counting text whose form this language lacks ("few" for 3) falls back to English's form whole.
    EXPECT_EQ(texts.count("tooltip.more", 1), "und 1 weiterer");
    EXPECT_EQ(texts.count("tooltip.more", 3), "and 3 more");
    EXPECT_EQ(texts.count("cleanup.size_files", 7, {{"size", "2 MB"}}), "2 MB (7 files)");
}

TEST(CatalogTexts, NumbersAndDatesFollowTheLanguage) {
    const Texts en(english()), de(*language_by_tag("de")), zh(*language_by_tag("zh-Hans")), fr(*language_by_tag("fr"));
    EXPECT_EQ(en.decimal("1.25 GB"), "1.25 GB");
    EXPECT_EQ(de.decimal("1.25 GB"), "1,25 GB");
    EXPECT_EQ(de.decimal("v0.10.0 and 1.5"), "v0,10,0 and 1,5");  // a version is no number to pass here
    EXPECT_EQ(de.decimal("Sentence. 2"), "Sentence. 2");
    EXPECT_EQ(zh.decimal("1.25"), "1.25");
    EXPECT_EQ(en.date(2026, 12, 16), "2026-12-16");
    EXPECT_EQ(de.date(2026, 12, 6), "06.12.2026");
    EXPECT_EQ(fr.date(2026, 12, 6), "06/12/2026");
    EXPECT_EQ(zh.date(2026, 12, 6), "2026/12/06");
}

TEST(CatalogTexts, PlaceholdersFillByName) {
    EXPECT_EQ(fill_placeholders("{b} then {a}, {a}", {{"a", "1"}, {"b", "2"}}), "2 then 1, 1");
    EXPECT_EQ(fill_placeholders("{unknown} {", {{"a", "1"}}), "{unknown} {");
}

class LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

TEST_F(LanguageChoice, WindowsListThenTheRememberedChoice) {
    struct Case {
        std::vector<std::string> preferred;
        std::optional<std::string> remembered;
        const char* expected;
    };
    const Case cases[] = {
        {{"de-DE", "en-US"}, std::nullopt, "de"},
        {{"de-AT"}, std::nullopt, "de"},
        {{"zh-CN"}, std::nullopt, "zh-Hans"},
        {{"zh-Hans-SG"}, std::nullopt, "zh-Hans"},
        {{"zh-TW", "ru-RU"}, std::nullopt, "ru"},          // traditional Chinese is not had: the next one
        {{"pt-PT", "es-MX"}, std::nullopt, "es"},           // nor European Portuguese
        {{"pt-BR"}, std::nullopt, "pt-BR"},
        {{"fr-CA"}, std::nullopt, "fr"},
        {{"pl-PL"}, std::nullopt, "pl"},
        {{"ja-JP", "ko-KR"}, std::nullopt, "en"},           // none the program has
        {{}, std::nullopt, "en"},                           // Windows gave no list
        {{"de-DE"}, std::string("pl"), "pl"},               // the user's pick wins
        {{"de-DE"}, std::string("tlh"), "de"},              // a remembered tag the program lacks
    };
    for (const Case& c : cases)
        EXPECT_STREQ(starting_language(c.remembered, c.preferred).tag, c.expected)
            << (c.preferred.empty() ? "(empty)" : c.preferred[0]);
}

TEST_F(LanguageChoice, ThePickIsRememberedForTheUser) {
    EXPECT_EQ(remembered_language(), std::nullopt);
    sim::set_ui_languages({"ru-RU"});
    EXPECT_STREQ(starting_language(remembered_language(), preferred_ui_languages()).tag, "ru");
    ASSERT_TRUE(remember_language(*language_by_tag("fr")).ok());
    EXPECT_EQ(read_value(RegRoot::HKCU, "Software\\ZintraBoost", "Language"), RegValue::Str("fr"));
    EXPECT_STREQ(starting_language(remembered_language(), preferred_ui_languages()).tag, "fr");
    // A value of another type is no choice.
    (void)write_value(RegRoot::HKCU, "Software\\ZintraBoost", "Language", RegValue::Dword(7));
    EXPECT_STREQ(starting_language(remembered_language(), preferred_ui_languages()).tag, "ru");
}
