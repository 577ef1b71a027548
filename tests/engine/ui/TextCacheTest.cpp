/*
 * Draws labels through a CanvasDrawer onto a headless renderer and counts rasterizer calls and
 * live textures, to pin down when a text texture is made, kept, remade or released. The fixture
 * owns one label on a canvas; a test changes it, calls Draw, then reads the label's texture, the
 * counters and the quads gathered in the frame. A changed label gets its new texture during Draw,
 * so an expectation about one has to follow a Draw.
 */
#include <memory>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessFontRasterizer.h"
#include "platform/headless/HeadlessRenderer.h"

using namespace engine;

namespace {

struct TextCache : CanvasFixture {
    // Declared before the drawer, so destroyed after it: the drawer releases its textures into
    // this renderer when it goes.
    HeadlessRenderer renderer;
    HeadlessFontRasterizer fonts;
    std::unique_ptr<CanvasDrawer> drawer = std::make_unique<CanvasDrawer>(renderer, &fonts);
    RenderFrame frame;
    Text& label = Widget<Text>("score", canvasObject, {0, 0}, {600, 100});

    TextCache() {
        frame.camera.viewport = {0, 0, 540, 960};
        label.SetText("120");
        label.SetFontSize(40);
    }
    void Draw() {
        // The same frame is used for each draw; clearing it first lets a test read canvas.size()
        // as the quads of the latest draw.
        frame.Clear();
        drawer->Collect(engine, frame);
    }
};

TEST_F(TextCache, UnchangedTextReusesItsTexture) {
    Draw();
    const TextureId first = label.Texture();
    ASSERT_NE(first, kNoTexture);
    // 40 units at half a pixel per unit: 20 pixels, three characters of 12.
    EXPECT_EQ(renderer.TextureSize(first), glm::ivec2(36, 24));
    EXPECT_TRUE(renderer.IsUnscaled(first)) << "drawn at its own size: no mipmaps to build";

    label.SetColor({1, 0, 0, 0.5f});
    // The label's alpha of 0.5 times the group's 0.5 gives the 0.25 expected of the quad.
    label.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    label.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    for (int i = 0; i < 5; ++i) Draw();

    EXPECT_EQ(fonts.RasterizeCalls(), 1u) << "colour, alpha and scale are not in the texture";
    EXPECT_EQ(label.Texture(), first);
    ASSERT_EQ(frame.canvas.size(), 1u);
    EXPECT_EQ(frame.canvas[0].texture, first);
    EXPECT_EQ(frame.canvas[0].colour, glm::vec4(1, 0, 0, 0.25f)) << "tinted by the quad";
}

TEST_F(TextCache, ChangedTextIsRemadeIntoTheSameTexture) {
    Draw();
    const TextureId first = label.Texture();
    label.SetText("12345");
    Draw();
    // Nothing changed since the draw before, so this one must not add a third rasterize call.
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 2u);
    EXPECT_EQ(label.Texture(), first);
    // Five characters of 12 pixels make 60. The texture has grown from 36 pixels but keeps its id,
    // so the old size must not be left behind as a second live texture.
    EXPECT_EQ(renderer.TextureSize(first), glm::ivec2(60, 24));
    EXPECT_EQ(renderer.LiveTextures(), 1u);

    label.SetFontSize(80);
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 3u) << "a new pixel size";
    // The canvas and the camera are resized together. At one pixel per unit the size-80 text goes
    // from 40 pixels to 80, though the label itself is untouched.
    canvas.SetViewportSize({1080, 1920});
    frame.camera.viewport = {0, 0, 1080, 1920};
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 4u) << "a new scale factor is a new pixel size";
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 4u);
}

TEST_F(TextCache, TexturesAreReleasedWithTheirLabelsAndTheDrawer) {
    Text& other = Widget<Text>("best", canvasObject, {0, 200}, {600, 100});
    other.SetText("99");
    Draw();
    EXPECT_EQ(drawer->TextTextureCount(), 2u);

    label.SetText("");
    Draw();
    EXPECT_EQ(label.Texture(), kNoTexture);
    EXPECT_EQ(renderer.LiveTextures(), 1u) << "empty text holds no texture";

    engine.Destroy(other.Owner());
    // No Draw comes between destroying the label and the count, so its texture has to go with the
    // object and not wait for the next collection.
    engine.Advance(0.016f);
    EXPECT_EQ(renderer.LiveTextures(), 0u);

    label.SetText("again");
    Draw();
    EXPECT_EQ(renderer.LiveTextures(), 1u);
    // The label is still alive here and has a texture, so the drop to zero comes from the drawer's
    // own clean-up.
    drawer.reset();
    EXPECT_EQ(renderer.LiveTextures(), 0u);
}

TEST_F(TextCache, AlignmentPlacesTheTextureInsideTheRectangle) {
    // The label spans pixels x 0..300, y 910..960; the texture is 36 x 24.
    struct Case {
        TextAlign horizontal;
        VerticalAlign vertical;
        glm::vec2 corner;
    };
    // The spare space is 300 - 36 = 264 pixels across and 50 - 24 = 26 down. Centre and middle
    // take half of each: x = 132, y = 910 + 13 = 923. Right and bottom take all of it: x = 264, y
    // = 936.
    for (const Case& c : {Case{TextAlign::Left, VerticalAlign::Top, {0, 910}},
                          Case{TextAlign::Centre, VerticalAlign::Middle, {132, 923}},
                          Case{TextAlign::Right, VerticalAlign::Bottom, {264, 936}}}) {
        label.SetAlignment(c.horizontal);
        label.SetVerticalAlignment(c.vertical);
        Draw();
        ASSERT_EQ(frame.canvas.size(), 1u);
        EXPECT_EQ(glm::vec2(frame.canvas[0].rect.x, frame.canvas[0].rect.y), c.corner);
        EXPECT_EQ(glm::vec2(frame.canvas[0].rect.z, frame.canvas[0].rect.w), glm::vec2(36, 24));
    }
}

// Every screen is built at load and hidden: its labels are made ahead, one
// a frame, and its first frame shown makes none.
TEST_F(TextCache, LabelsOfAHiddenScreenAreMadeAheadOneAFrame) {
    SceneObject& screen = engine.CreateObject("screen");
    screen.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    screen.AddComponent<RectTransform>();
    Text& title = Widget<Text>("title", screen, {0, 0}, {600, 100});
    title.SetText("GAME OVER");
    Text& caption = Widget<Text>("caption", screen, {0, 200}, {600, 100});
    caption.SetText("BEST");
    Text& wrapped = Widget<Text>("wrapped", screen, {0, 400}, {600, 100});
    wrapped.SetText("a long line that wraps");
    wrapped.SetWraps(true);
    // Hidden before the first Draw, so none of the three labels has been made by being shown.
    screen.SetActive(false);

    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 2u) << "the shown label and one hidden one";
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 3u);
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 3u) << "a wrapping label waits for its layout";
    EXPECT_NE(title.Texture(), kNoTexture);
    EXPECT_NE(caption.Texture(), kNoTexture);
    ASSERT_EQ(frame.canvas.size(), 1u) << "hidden labels draw nothing";

    screen.SetActive(true);
    Draw();
    EXPECT_EQ(fonts.RasterizeCalls(), 4u) << "only the wrapping label is made when the screen shows";

    canvas.SetViewportSize({1080, 1920});
    frame.camera.viewport = {0, 0, 1080, 1920};
    screen.SetActive(false);
    Draw();
    Draw();
    Draw();
    // From 4 calls, the first draw adds the shown label and one hidden label, the second adds the
    // other hidden one, and the third adds none: 4 + 2 + 1 = 7. The wrapping label is not remade
    // while hidden.
    EXPECT_EQ(fonts.RasterizeCalls(), 7u) << "a new scale: the shown label, then the two hidden ones again";
}

}  // namespace
