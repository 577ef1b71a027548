/*
 * Opens an offscreen landscape window, draws one portrait frame into it and checks where the bars,
 * the viewport and a corner marker land. Colours are read both from the window's own framebuffer
 * and through the renderer, because the two count from different corners.
 */
#include <memory>
#include <string>

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Reads a pixel of the window itself (not the renderer's copy of the
// viewport), counted from the window's top-left corner.
glm::ivec4 WindowPixel(glm::ivec2 drawable, int x, int y) {
    std::uint8_t rgba[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL counts rows from the bottom, so y is turned over: in a window 540 high, y = 2 reads
    // row 537.
    glReadPixels(x, drawable.y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST(LandscapeWindow, ShowsThePortraitViewportCentredBetweenBars) {
    engine::WindowOptions options;
    options.width = 960;
    options.height = 540;
    options.frameCap = 0;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create("offscreen", options, error);
    ASSERT_NE(platform, nullptr) << error;
    const glm::ivec2 drawable = platform->Window().DrawableSize();
    ASSERT_EQ(drawable, glm::ivec2(960, 540));

    engine::RenderFrame frame;
    frame.camera = engine::Camera::LookingAlongZ({0, 0, -5}, 60.0f, engine::Viewport::Letterbox(drawable));
    frame.clearColour = {0.0f, 1.0f, 0.0f, 1.0f};
    // Half blue is 127.5 of 255 and is expected as 128 in the bars.
    frame.barColour = {0.0f, 0.0f, 0.5f, 1.0f};
    // A marker in the viewport's top-left corner shows it is not flipped.
    frame.canvas.push_back({engine::kNoTexture, {0, 0, 10, 10}, {0, 0, 1, 1}, {1, 0, 0, 1}});
    platform->Renderer().Draw(frame);

    // A 9:16 viewport 540 high is 303.75 wide, rounded to 304; (960 - 304) / 2 leaves 328 on
    // either side, so the right bar starts at column 632.
    EXPECT_EQ(frame.camera.viewport, (engine::Viewport{328, 0, 304, 540}));
    EXPECT_EQ(WindowPixel(drawable, 100, 270), glm::ivec4(0, 0, 128, 255)) << "left bar";
    EXPECT_EQ(WindowPixel(drawable, 327, 270), glm::ivec4(0, 0, 128, 255)) << "left bar's last column";
    EXPECT_EQ(WindowPixel(drawable, 328 + 303, 270), glm::ivec4(0, 255, 0, 255)) << "viewport's last column";
    EXPECT_EQ(WindowPixel(drawable, 900, 270), glm::ivec4(0, 0, 128, 255)) << "right bar";
    EXPECT_EQ(WindowPixel(drawable, 480, 270), glm::ivec4(0, 255, 0, 255)) << "viewport";
    EXPECT_EQ(WindowPixel(drawable, 330, 2), glm::ivec4(255, 0, 0, 255)) << "viewport's top-left corner";
    // The window is read before this swap, since a back buffer's contents are undefined after one.
    platform->Window().Swap();

    // Read-back counts in the viewport, not the window.
    const engine::Image image = platform->Renderer().ReadPixels(0, 0, 304, 540);
    ASSERT_EQ(image.Width(), 304);
    // Column 2 here is window column 330, inside the marker.
    EXPECT_EQ(image.At(2, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(200, 200), glm::u8vec4(0, 255, 0, 255));
}

TEST(Backends, AnUnknownNameIsRefusedWithTheChoices) {
    std::string error;
    EXPECT_EQ(SdlPlatform::Create("vulkan", engine::WindowOptions{}, error), nullptr);
    EXPECT_NE(error.find("sdl or offscreen"), std::string::npos) << error;
}

}  // namespace
