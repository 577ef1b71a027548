/*
 * Tests the screen that captures read from, on the headless renderer. The screen takes its size
 * from a viewport callback, reads a rectangle counted from the bottom, and passes textures on to
 * the renderer, whose count of live textures shows whether they were given back.
 */
#include "services/RendererScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/RenderFrame.h"
#include "platform/headless/HeadlessRenderer.h"
#include "services/CapturedTexture.h"

namespace {

engine::Viewport Portrait(int width, int height) { return {0, 0, width, height}; }

TEST(RendererScreen, HasTheSizeOfTheViewportLaidOutForTheFrame) {
    HeadlessRenderer renderer;
    engine::Viewport viewport{};
    RendererScreen screen(renderer, [&] { return viewport; });

    EXPECT_EQ(screen.Size(), glm::ivec2(0)) << "nothing laid out yet";
    // The screen object stays the same; changing the viewport is enough, since the callback is
    // asked again for the size. The offset of 210 does not enter into it.
    viewport = {210, 0, 540, 960};  // centred on a landscape window
    EXPECT_EQ(screen.Size(), glm::ivec2(540, 960));
}

TEST(RendererScreen, OnTheHeadlessRendererReadsABlankImageAndMakesAnUnscaledTextureOfIt) {
    HeadlessRenderer renderer;
    engine::RenderFrame frame;
    frame.camera.viewport = Portrait(540, 960);
    renderer.Draw(frame);
    auto screen = std::make_shared<RendererScreen>(renderer, [&] { return frame.camera.viewport; });

    // The rectangle ends exactly at the top edge, 240 + 720 = 960, and so still lies inside.
    const engine::Image read = screen->ReadPixels(0, 240, 540, 720);
    ASSERT_EQ(read.Width(), 540);
    ASSERT_EQ(read.Height(), 720);
    EXPECT_EQ(read.Format(), engine::PixelFormat::Rgba8);
    const engine::TextureId texture = screen->RegisterTexture(read);

    EXPECT_EQ(renderer.TextureSize(texture), glm::ivec2(540, 720));
    EXPECT_TRUE(renderer.IsUnscaled(texture)) << "a capture is shown at about its size, without mipmaps";
    screen->ReleaseTexture(texture);
    EXPECT_EQ(renderer.LiveTextures(), 0u);
}

TEST(RendererScreen, ARectangleOutsideTheViewportReadsEmptyAndTheCaptureHasNoTexture) {
    HeadlessRenderer renderer;
    engine::RenderFrame frame;
    frame.camera.viewport = Portrait(540, 960);
    renderer.Draw(frame);
    auto screen = std::make_shared<RendererScreen>(renderer, [&] { return frame.camera.viewport; });
    engine::ScopedLogCapture log;

    // One row higher than the edge allows: 241 + 720 = 961 against a height of 960. The empty
    // image must still give a capture, just one without a texture.
    auto capture = CapturedTexture::Make(screen->ReadPixels(0, 241, 540, 720), screen);

    EXPECT_TRUE(capture->Pixels().Empty());
    EXPECT_EQ(capture->Texture(), engine::kNoTexture);
    EXPECT_EQ(renderer.LiveTextures(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not inside"));
}

}  // namespace
