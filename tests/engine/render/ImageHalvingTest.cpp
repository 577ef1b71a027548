#include "engine/render/ImageHalving.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::PixelFormat;

// Pixel (x, y) is (x, 10 y, x + y, 200 + x) before halving.
Image Ramp(int width, int height, PixelFormat format) {
    Image image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(10 * y), static_cast<std::uint8_t>(x + y),
                       static_cast<std::uint8_t>(200 + x)});
    return image;
}

struct HalvingCase {
    int width;
    int height;
    PixelFormat format;
    int halfWidth;
    int halfHeight;
    glm::u8vec4 first;  // the halved image's first pixel
    glm::u8vec4 last;   // and its last
};

void PrintTo(const HalvingCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << (c.format == PixelFormat::Rgb8 ? " RGB" : " RGBA");
}

class ImageHalving : public ::testing::TestWithParam<HalvingCase> {};

TEST_P(ImageHalving, AveragesEachTwoByTwoIntoOnePixelOfTheSameFormat) {
    const HalvingCase& c = GetParam();
    const Image half = engine::HalveImage(Ramp(c.width, c.height, c.format));
    ASSERT_EQ(half.Width(), c.halfWidth);
    ASSERT_EQ(half.Height(), c.halfHeight);
    EXPECT_EQ(half.Format(), c.format);
    EXPECT_EQ(half.At(0, 0), c.first);
    EXPECT_EQ(half.At(c.halfWidth - 1, c.halfHeight - 1), c.last);
}

// 4 x 4: the first pixel averages x 0-1, y 0-1 (r 0.5 rounds to 1, g 5, b 1,
// a 200.5 to 201). 5 x 3 leaves out the last column and row. A single
// column is averaged with itself; 1 x 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageHalving,
    ::testing::Values(HalvingCase{4, 4, PixelFormat::Rgba8, 2, 2, {1, 5, 1, 201}, {3, 25, 5, 203}},
                      HalvingCase{4, 4, PixelFormat::Rgb8, 2, 2, {1, 5, 1, 255}, {3, 25, 5, 255}},
                      HalvingCase{5, 3, PixelFormat::Rgba8, 2, 1, {1, 5, 1, 201}, {3, 5, 3, 203}},
                      HalvingCase{1, 4, PixelFormat::Rgba8, 1, 2, {0, 5, 1, 200}, {0, 25, 3, 200}},
                      HalvingCase{1, 1, PixelFormat::Rgb8, 1, 1, {0, 0, 0, 255}, {0, 0, 0, 255}}));

TEST(ImageHalvingEdges, AnEmptyImageHalvesToAnEmptyOne) { EXPECT_TRUE(engine::HalveImage(Image()).Empty()); }

}  // namespace
