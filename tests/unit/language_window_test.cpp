// The window in another language: every character of every language's catalog has a glyph in the
// fonts the window builds for it, and a language picked by keys alone is the whole window's in the
// next frame, remembered for the next start.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/headless_ui.h"
#include "harness/pseudo_language.h"
#include "harness/test_app.h"
#include "i18n/characters.h"
#include "i18n/languages.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace {

std::vector<unsigned int> code_points(const std::string& text) {
    std::vector<unsigned int> points;
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, end);
        if (length <= 0)
            break;
        points.push_back(c);
        at += length;
    }
    return points;
}

}  // namespace

TEST(LanguageFonts, EveryCharacterOfEveryLanguageHasAGlyph) {
    std::vector<const LanguageFile*> languages = all_languages();
    languages.push_back(&pseudo_language());
    for (const LanguageFile* language : languages) {
        HeadlessUi ui;
        ASSERT_TRUE(ui.use_language(*language)) << "the harness's CJK font is missing (fonts-wqy-microhei)";
        const FontSet& fonts = ui.fonts();
        for (unsigned int c : code_points(catalog_characters(*language))) {
            if (c < 0x20)
                continue;
            for (ImFont* font : {fonts.normal, fonts.small_text, fonts.size16, fonts.size20})
                EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                    << language->tag << ": U+" << std::hex << c << " has no glyph";
        }
    }
}

TEST(LanguageFonts, OnlyTheCatalogsCharactersAreBuilt) {
    HeadlessUi english_ui, chinese_ui;
    ASSERT_TRUE(english_ui.use_language(english()));
    ASSERT_TRUE(chinese_ui.use_language(*language_by_tag("zh-Hans")));
    // English draws the picker's 简体中文 and nothing else of the CJK font; Chinese its own texts.
    EXPECT_NE(english_ui.fonts().normal->FindGlyphNoFallback(0x4E2D), nullptr);  // 中
    EXPECT_EQ(english_ui.fonts().normal->FindGlyphNoFallback(0x6E38), nullptr);  // 游, a Chinese text's
    EXPECT_NE(chinese_ui.fonts().normal->FindGlyphNoFallback(0x6E38), nullptr);
    EXPECT_EQ(chinese_ui.fonts().normal->FindGlyphNoFallback(0x9F8D), nullptr);  // 龍, in no text
    EXPECT_EQ(english_ui.fonts().normal->FindGlyphNoFallback(0x0416), nullptr);  // Ж, in no text
}

class LanguagePicker : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        app_.emplace(make_test_app(ui_, nullptr));
        frame();
    }
    void TearDown() override {
        app_.reset();
        sim::reset();
    }
    void frame() { ui_.frame([this] { update(*app_, ui_.fonts()); }); }

    // The picker is the combo named "##language" in the top bar.
    bool picker_focused() const {
        const DrawnItem* item = ui_.nav_item();
        return item && item->window && item->id == ImHashStr("##language", 0, item->window->ID);
    }

    HeadlessUi ui_{ImVec2(1366.0f, 700.0f), 1.0f};
    std::optional<AppState> app_;
};

TEST_F(LanguagePicker, KeysAlonePickALanguageForTheWholeNextFrame) {
    const auto draw = [this](int step) { update(*app_, ui_.fonts(), step); };
    // Tab goes round the window's controls; the picker is among them.
    for (int i = 0; i < 60 && !picker_focused(); i++)
        ui_.press_tab(false, draw);
    ASSERT_TRUE(picker_focused()) << "Tab never reaches the language picker";
    ASSERT_TRUE(ui_.use_language(*language_by_tag("ru")));  // as the window builds the glyphs for the pick
    const auto plain = [this] { update(*app_, ui_.fonts()); };
    ui_.press_key(ImGuiKey_Space, plain);      // opens the list on English
    ASSERT_EQ(ui_.nav_label(), "English");
    ui_.press_key(ImGuiKey_DownArrow, plain);  // 简体中文
    ui_.press_key(ImGuiKey_DownArrow, plain);  // Русский
    ASSERT_EQ(ui_.nav_label(), "Русский");
    ui_.press_key(ImGuiKey_Space, plain);
    frame();

    EXPECT_STREQ(app_->texts->language().tag, "ru");
    EXPECT_EQ(read_value(RegRoot::HKCU, "Software\\ZintraBoost", "Language"), RegValue::Str("ru"));
    for (const char* russian : {"Обзор", "Ускорение", "Очистка", "Автозагрузка", "История", "Проверка системы",
                                "Меняются только настройки Windows. Прежние значения сохранены в "
                                "%APPDATA%\\ZintraBoost\\backup.json."})
        EXPECT_TRUE(ui_.shows(russian)) << russian;
    for (const char* english : {"Overview", "Boost", "Clean up", "Startup apps", "History", "System check", "PC checks",
                                "Only Windows settings are changed. Your old values are saved in "
                                "%APPDATA%\\ZintraBoost\\backup.json."})
        EXPECT_FALSE(ui_.shows(english)) << english;
}

TEST_F(LanguagePicker, TheWindowStartsInWindowsLanguageOrThePick) {
    sim::set_ui_languages({"zh-TW", "de-CH", "en-US"});
    AppState german = make_test_app(ui_, nullptr);
    EXPECT_STREQ(german.texts->language().tag, "de");
    (void)write_value(RegRoot::HKCU, "Software\\ZintraBoost", "Language", RegValue::Str("pl"));
    AppState polish = make_test_app(ui_, nullptr);
    EXPECT_STREQ(polish.texts->language().tag, "pl");
}
