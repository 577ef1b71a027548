/*
 * Checks that SdlFontRasterizer turns styled text into RGBA images and that Measure predicts their
 * size. Style() supplies a common font and colour, and each test varies size, wrapping, font path
 * or text from there. Failures are seen in two places: an empty image or zero size as the result,
 * and an error line caught by ScopedLogCapture.
 */
#include "platform/sdl/SdlFontRasterizer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

// The tests that draw or measure real text need this font installed at this path; they fail rather
// than skip without it.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

engine::TextStyle Style(int size, glm::u8vec4 colour = {255, 200, 40, 255}) {
    engine::TextStyle style;
    style.fontPath = kSans;
    style.pixelSize = size;
    style.colour = colour;
    return style;
}

TEST(SdlFonts, TextBecomesCoverageInTheAlphaOfTheTextColour) {
    SdlFontRasterizer fonts;
    const engine::Image image = fonts.Rasterize("Score: 120", Style(32));
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Format(), engine::PixelFormat::Rgba8);
    int solid = 0;
    int partial = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.a == 255) {
                ++solid;
                // Colour is compared only where coverage is full; partly covered pixels are merely
                // counted.
                EXPECT_EQ(p, glm::u8vec4(255, 200, 40, 255));
            } else if (p.a > 0) {
                ++partial;
            }
        }
    }
    // Without these minimum counts, a fully transparent image would pass the loop above unnoticed.
    EXPECT_GT(solid, 100);
    EXPECT_GT(partial, 20) << "edges are anti-aliased";
    EXPECT_EQ(fonts.Measure("Score: 120", Style(32)), glm::ivec2(image.Width(), image.Height()));
}

TEST(SdlFonts, LargerSizesAndLongerTextsAreLarger) {
    SdlFontRasterizer fonts;
    const glm::ivec2 small = fonts.Measure("Zorbly", Style(20));
    const glm::ivec2 large = fonts.Measure("Zorbly", Style(60));
    // The size triples from 20 to 60, but only a doubling is demanded, which leaves room for
    // rounding and hinting.
    EXPECT_GT(large.x, small.x * 2);
    EXPECT_GT(large.y, small.y * 2);
    EXPECT_GT(fonts.Measure("Zorbly Zorbly", Style(20)).x, small.x);
}

TEST(SdlFonts, WrappingAndNewlinesMakeSeveralLines) {
    SdlFontRasterizer fonts;
    engine::TextStyle style = Style(24);
    // Taken before wrapping is switched on, so it is the height of a single line and the unit for
    // the checks below.
    const int line = fonts.Measure("Rate us", style).y;
    style.wrapWidth = 160;
    style.align = engine::TextAlign::Centre;
    const glm::ivec2 wrapped = fonts.Measure("If you enjoy playing, would you rate the game?", style);
    EXPECT_LE(wrapped.x, 160);
    EXPECT_GE(wrapped.y, line * 3);
    // A width of 0 turns wrapping off, yet the newline in the text must still start a second line.
    style.wrapWidth = 0;
    EXPECT_GE(fonts.Measure("one\ntwo", style).y, line * 2);
}

TEST(SdlFonts, AMissingFontIsReportedOnceAndGivesNothing) {
    SdlFontRasterizer fonts;
    engine::TextStyle style = Style(24);
    style.fontPath = "/nonexistent/font.ttf";
    engine::ScopedLogCapture log;
    EXPECT_TRUE(fonts.Rasterize("Hello", style).Empty());
    EXPECT_EQ(fonts.Measure("Hello", style), glm::ivec2(0));
    // Two calls failed but only one line was logged, so the rasterizer has to remember the failure
    // between calls.
    ASSERT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST(SdlFonts, EmptyTextAndBadSizesGiveEmptyImages) {
    SdlFontRasterizer fonts;
    engine::ScopedLogCapture log;
    EXPECT_TRUE(fonts.Rasterize("", Style(24)).Empty());
    // Must come before the zero-size call, which does log an error.
    EXPECT_TRUE(log.Sink().Lines().empty()) << "empty text is no error";
    EXPECT_TRUE(fonts.Rasterize("x", Style(0)).Empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "must be positive"));
}

}  // namespace
