// The Chinese font the window borrows from Windows: found by its name in the font list (for the
// machine or one user), else by Windows' own file name, in the order of preference; none when
// Windows has none of them.
#include <gtest/gtest.h>

#include "i18n/cjk_font.h"
#include "platform/mapped_file.h"
#include "reg/registry.h"
#include "sim/sim_pc.h"

namespace {

const char* const FONTS_KEY = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

class CjkFont : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::set_environment("WINDIR", std::string("C:\\Windows"));
    }
    void TearDown() override { sim::reset(); }
};

}  // namespace

TEST_F(CjkFont, NoneWhenWindowsHasNoChineseFont) {
    sim::add_file("C:\\Windows\\Fonts\\arial.ttf", "glyphs");
    (void)write_value(RegRoot::HKLM, FONTS_KEY, "Arial (TrueType)", RegValue::Str("arial.ttf"));
    EXPECT_EQ(find_cjk_font(), std::nullopt);
    // A list entry whose file is gone is no font either.
    (void)write_value(RegRoot::HKLM, FONTS_KEY, "Microsoft YaHei & Microsoft YaHei UI (TrueType)", RegValue::Str("msyh.ttc"));
    EXPECT_EQ(find_cjk_font(), std::nullopt);
}

TEST_F(CjkFont, YaHeiFirstThenTheFallbacksWindowsInstalls) {
    sim::add_file("C:\\Windows\\Fonts\\simsun.ttc", "simsun");
    EXPECT_EQ(find_cjk_font()->path, "C:\\Windows\\Fonts\\simsun.ttc") << "by Windows' file name, with no list entry";
    sim::add_file("C:\\Windows\\Fonts\\Deng.ttf", "dengxian");
    (void)write_value(RegRoot::HKLM, FONTS_KEY, "DengXian (TrueType)", RegValue::Str("Deng.ttf"));
    EXPECT_EQ(find_cjk_font()->name, "DengXian (TrueType)");
    // Installed for this user only: the list holds the whole path.
    sim::add_file("D:\\MyFonts\\yahei.ttc", "yahei");
    (void)write_value(RegRoot::HKCU, FONTS_KEY, "Microsoft YaHei & Microsoft YaHei UI (TrueType)",
                      RegValue::Str("D:\\MyFonts\\yahei.ttc"));
    const std::optional<FontFile> font = find_cjk_font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->path, "D:\\MyFonts\\yahei.ttc");
    EXPECT_EQ(font->face, 0);
    const std::shared_ptr<const FileView> view = map_file(font->path);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(view->data()), view->size()), "yahei");
}
