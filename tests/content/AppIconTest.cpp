#include <gtest/gtest.h>

#include "content/AppIcon.h"

// The same picture at every size: a transparent outside, the snake's green
// head and the red fruit where the layout puts them.
TEST(AppIcon, EverySizeShowsTheHeadAndTheFruitOnTheTile) {
    for (int size : {16, 48, 512}) {
        const engine::Image icon = AppIcon::Paint(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        ASSERT_EQ(icon.Format(), engine::PixelFormat::Rgba8);
        const float side = static_cast<float>(size);
        auto at = [&](float x, float y) { return icon.At(static_cast<int>(x * side), static_cast<int>(y * side)); };
        EXPECT_EQ(at(0.0f, 0.0f).a, 0) << size;  // outside the rounded corners
        EXPECT_EQ(at(0.99f, 0.99f).a, 0) << size;
        EXPECT_EQ(at(0.5f, 0.9f).a, 255) << size;  // the tile
        const glm::u8vec4 head = at(0.58f, 0.44f);  // below the eyes
        EXPECT_GT(head.g, head.r + 60) << size;
        EXPECT_GT(head.g, head.b + 60) << size;
        const glm::u8vec4 fruit = at(0.85f, 0.41f);
        EXPECT_GT(fruit.r, fruit.g + 100) << size;
        EXPECT_GT(fruit.r, fruit.b + 100) << size;
    }
}
