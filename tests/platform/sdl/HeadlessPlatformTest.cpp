/*
 * Drives the window and renderer that work without a display or GPU, and checks that they record
 * calls in a form other tests can inspect. The renderer is followed from registering meshes and
 * textures through drawing to reading back, the window from queued events to polling them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Primitives.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

TEST(HeadlessRenderer, RecordsWhatItIsGivenAndReadsBackBlankPixels) {
    HeadlessRenderer renderer;
    engine::ScopedLogCapture log;
    EXPECT_TRUE(renderer.ReadPixels(0, 0, 10, 10).Empty()) << "nothing drawn yet";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing has been drawn"));

    const engine::MeshId sphere = renderer.RegisterMesh(engine::Primitives::Sphere(1.0f, 8, 4));
    // An empty mesh gets no id and no place in the list, which still holds just the sphere.
    EXPECT_EQ(renderer.RegisterMesh(engine::MeshData()), engine::kNoMesh);
    ASSERT_EQ(renderer.Meshes().size(), 1u);
    // Two cap rows of 8 triangles and two middle rows of 8 quads make 16 + 32 = 48.
    EXPECT_EQ(renderer.Meshes()[0].triangles, 8u * 2u + 8u * 2u * 2u);

    const engine::TextureId texture = renderer.RegisterTexture(engine::Image(30, 20, engine::PixelFormat::Rgba8));
    // The texture keeps its id although the new image has another size.
    renderer.UpdateTexture(texture, engine::Image(64, 16, engine::PixelFormat::Rgba8));
    EXPECT_EQ(renderer.TextureSize(texture), glm::ivec2(64, 16));
    renderer.ReleaseTexture(texture);
    EXPECT_EQ(renderer.LiveTextures(), 0u);

    engine::RenderFrame frame;
    frame.camera.viewport = {0, 0, 1080, 1920};
    // The 300 instances share mesh and material and count as one draw call; the canvas quad is the
    // second. The statistics cover the last frame only, so drawing twice still gives 2.
    for (int i = 0; i < 300; ++i) {
        frame.AddMesh(sphere, engine::Material::Lit({1, 1, 1, 1}), glm::mat4(1.0f));
    }
    frame.canvas.push_back({engine::kNoTexture, {0, 0, 100, 50}});
    renderer.Draw(frame);
    renderer.Draw(frame);
    EXPECT_EQ(renderer.FramesDrawn(), 2);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer.LastFrame().meshes.size(), 300u);

    // The capture of the board: the top three quarters of a 1080 x 1920 screen.
    const engine::Image board = renderer.ReadPixels(0, 480, 1080, 1440);
    EXPECT_EQ(board.Width(), 1080);
    EXPECT_EQ(board.Height(), 1440);
    EXPECT_EQ(board.Format(), engine::PixelFormat::Rgb8);
    // The blank pixels are black, and the format without alpha reads as opaque.
    EXPECT_EQ(board.At(500, 700), glm::u8vec4(0, 0, 0, 255));
}

TEST(HeadlessWindow, ReportsPushedEventsOnceInOrderAndKeepsRequests) {
    HeadlessWindow window;
    window.Push(engine::PlatformEvent::KeyDown(engine::Key::Left));
    window.Push(engine::PlatformEvent::KeyUp(engine::Key::Left));
    window.Resize({960, 540});
    std::vector<engine::PlatformEvent> events;
    window.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, engine::PlatformEventType::KeyDown);
    EXPECT_EQ(events[1].type, engine::PlatformEventType::KeyUp);
    EXPECT_EQ(events[2].size, glm::ivec2(960, 540));
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(960, 540));
    // Emptied first, so that anything found afterwards must come from the second poll.
    events.clear();
    window.PollEvents(events);
    EXPECT_TRUE(events.empty());

    window.OpenUrl("mailto:support@example.com");
    window.Rumble(0.5f, 200);
    window.ToggleFullscreen();
    EXPECT_EQ(window.OpenedUrls(), std::vector<std::string>{"mailto:support@example.com"});
    ASSERT_EQ(window.Rumbles().size(), 1u);
    EXPECT_EQ(window.Rumbles()[0].milliseconds, 200);
    EXPECT_TRUE(window.IsFullscreen());
}

}  // namespace
