/*
 * Checks NextMipLevel on tiny grey images. Grey turns rows of numbers into an image, NextMipLevel
 * halves it, and Values turns the result back into rows to compare with the expected ones. The
 * parameterised cases run in both pixel formats, and a last test applies the function repeatedly
 * until one pixel is left.
 */
#include "engine/render/MipLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Image;
using engine::PixelFormat;

// A grey image whose rows are given top to bottom.
Image Grey(const std::vector<std::vector<int>>& rows, PixelFormat format) {
    // The first row sets the width, so there must be at least one row and no row may be shorter
    // than the first.
    Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), format);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto v = static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            image.Set(x, y, {v, v, v, 255});
        }
    return image;
}

std::vector<std::vector<int>> Values(const Image& image) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(image.Height()));
    // Red alone is enough here, because Grey writes the same value to red, green and blue.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) rows[static_cast<std::size_t>(y)].push_back(image.At(x, y).r);
    return rows;
}

struct HalvingCase {
    const char* what;
    std::vector<std::vector<int>> level;
    std::vector<std::vector<int>> next;
};

void PrintTo(const HalvingCase& c, std::ostream* out) { *out << c.what; }

class NextMipLevel : public testing::TestWithParam<HalvingCase> {};

TEST_P(NextMipLevel, SamplesTheLevelAboveAtEachPixelsCentre) {
    for (PixelFormat format : {PixelFormat::Rgb8, PixelFormat::Rgba8}) {
        const Image next = engine::NextMipLevel(Grey(GetParam().level, format));
        EXPECT_EQ(next.Format(), format);
        EXPECT_EQ(Values(next), GetParam().next) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, NextMipLevel,
    testing::Values(HalvingCase{"even sides average each 2 x 2 block", {{0, 255, 40, 40}, {0, 255, 80, 80}}, {{128, 60}}},
                    HalvingCase{"three pixels give the middle one, not their average", {{0, 90, 30}}, {{90}}},
                    HalvingCase{"five pixels give blends a quarter from the ends", {{0, 100, 0, 200, 0}}, {{75, 150}}},
                    HalvingCase{"a side of one stays one", {{10}, {30}, {50}, {70}}, {{20}, {60}}}));

TEST(MipChain, EndsAtOnePixelWithAlphaBlendedLikeColour) {
    Image level(7, 3, PixelFormat::Rgba8);
    level.Fill({200, 100, 50, 0});
    level.Set(3, 1, {200, 100, 50, 255});
    std::vector<std::pair<int, int>> sizes;
    while (level.Width() > 1 || level.Height() > 1) {
        level = engine::NextMipLevel(level);
        sizes.emplace_back(level.Width(), level.Height());
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{3, 1}, {1, 1}}));
    // 7 -> 3 samples columns 0.67, 3 and 5.33; 3 -> 1 takes the middle: the opaque pixel.
    EXPECT_EQ(level.At(0, 0), (glm::u8vec4{200, 100, 50, 255}));
}

}  // namespace
