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
    viewport = {210, 0, 540, 960};  // centred on a landscape window
    EXPECT_EQ(screen.Size(), glm::ivec2(540, 960));
}

TEST(RendererScreen, OnTheHeadlessRendererReadsABlankImageAndMakesATextureOfIt) {
    HeadlessRenderer renderer;
    engine::RenderFrame frame;
    frame.camera.viewport = Portrait(540, 960);
    renderer.Draw(frame);
    auto screen = std::make_shared<RendererScreen>(renderer, [&] { return frame.camera.viewport; });

    auto capture = CapturedTexture::Make(screen->ReadPixels(0, 240, 540, 720), screen);

    ASSERT_EQ(capture->Width(), 540);
    ASSERT_EQ(capture->Height(), 720);
    EXPECT_EQ(capture->Pixels().At(17, 300), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(renderer.TextureSize(capture->Texture()), glm::ivec2(540, 720));
    capture->Release();
    EXPECT_EQ(renderer.LiveTextures(), 0u);
}

TEST(RendererScreen, ARectangleOutsideTheViewportReadsEmptyAndMakesNoTexture) {
    HeadlessRenderer renderer;
    engine::RenderFrame frame;
    frame.camera.viewport = Portrait(540, 960);
    renderer.Draw(frame);
    auto screen = std::make_shared<RendererScreen>(renderer, [&] { return frame.camera.viewport; });
    engine::ScopedLogCapture log;

    auto capture = CapturedTexture::Make(screen->ReadPixels(0, 241, 540, 720), screen);

    EXPECT_TRUE(capture->Pixels().Empty());
    EXPECT_EQ(capture->Texture(), engine::kNoTexture);
    EXPECT_EQ(renderer.LiveTextures(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not inside"));
}

}  // namespace
