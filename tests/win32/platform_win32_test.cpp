#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "imgui.h"
#include "platform/clock.h"
#include "platform/high_contrast.h"
#include "platform/resources.h"
#include "platform/wide_text.h"
#include "resource_ids.h"
#include "ui/fonts.h"

TEST(WideText, RoundTripsAndReplacesUnpairedSurrogates) {
    const std::string text = "Zintra \xC3\xA9\xE2\x9C\x93 \xF0\x9F\x8E\xAE";  // e-acute, check mark, game pad
    EXPECT_EQ(from_wide(to_wide(text)), text);
    EXPECT_EQ(to_wide(text).size(), 7u + 1u + 1u + 1u + 2u);
    const std::wstring broken = {L'a', static_cast<wchar_t>(0xD800), L'b'};
    EXPECT_EQ(from_wide(broken), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(from_wide(L""), "");
}

TEST(Clock, MonotonicSecondsMoveForward) {
    const double a = monotonic_seconds();
    ::Sleep(20);
    const double b = monotonic_seconds();
    EXPECT_GT(b - a, 0.015);
    EXPECT_LT(b - a, 5.0);
}

TEST(Resources, WindowIconIsRawRgbaOf256By256) {
    const ResourceBytes icon = load_resource(ZB_IDR_WINDOW_ICON);
    ASSERT_EQ(icon.size, 256u * 256u * 4u);
    // The corners are transparent, the middle of the tile is opaque.
    const auto* px = static_cast<const unsigned char*>(icon.data);
    EXPECT_EQ(px[3], 0);
    EXPECT_EQ(px[(128 * 256 + 40) * 4 + 3], 255);
    EXPECT_EQ(load_resource(9999).size, 0u);
}

TEST(Resources, EmbeddedFontsBuildEveryFontSize) {
    const ResourceBytes sans = load_resource(ZB_IDR_FONT_SANS);
    const ResourceBytes mono = load_resource(ZB_IDR_FONT_MONO);
    ASSERT_GT(sans.size, 100000u);
    ASSERT_GT(mono.size, 100000u);
    const unsigned char truetype[4] = {0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(sans.data, truetype, 4), 0);
    EXPECT_EQ(std::memcmp(mono.data, truetype, 4), 0);

    ImGuiContext* context = ImGui::CreateContext();
    const FontSet fonts = build_fonts(*ImGui::GetIO().Fonts, {sans.data, sans.size}, {mono.data, mono.size}, 1.5f);
    ASSERT_NE(fonts.normal, nullptr);
    EXPECT_FLOAT_EQ(fonts.normal->FontSize, 14.0f * 1.5f);
    EXPECT_FLOAT_EQ(fonts.size30->FontSize, 30.0f * 1.5f);
    EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
    // The monospace face really is monospaced.
    EXPECT_FLOAT_EQ(fonts.mono->CalcTextSizeA(fonts.mono->FontSize, 1e9f, 0, "iiii").x,
                    fonts.mono->CalcTextSizeA(fonts.mono->FontSize, 1e9f, 0, "WWWW").x);
    ImGui::DestroyContext(context);
}

// High-contrast mode as Windows reports it: nothing while it is off, as in the test prefix. Wine
// refuses SPI_SETHIGHCONTRAST, so the mode cannot be switched on here: the palette built from the
// theme's colours is tested on the simulated PC.
TEST(HighContrast, NothingWhileTheModeIsOff) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0));
    ASSERT_FALSE(contrast.dwFlags & HCF_HIGHCONTRASTON) << "the test prefix starts with the mode off";
    EXPECT_FALSE(high_contrast_colours().has_value());
}
