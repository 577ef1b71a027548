/*
 * Checks which quads a CanvasDrawer puts into a RenderFrame for small canvas scenes. A test builds
 * elements through the canvas fixture, sets up their images and then calls Draw, which empties the
 * shared frame, collects from the engine and hands back the quad list. Quads show the scene as it
 * was at that call, so changes made afterwards need another Draw. The headless platform supplies
 * the renderer and the font rasterizer.
 */
#include <vector>

#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/ShapeTextures.h"
#include "platform/headless/HeadlessFontRasterizer.h"
#include "platform/headless/HeadlessRenderer.h"

using namespace engine;

namespace {

struct Drawing : CanvasFixture {
    HeadlessRenderer renderer;
    HeadlessFontRasterizer fonts;
    CanvasDrawer drawer{renderer, &fonts};
    RenderFrame frame;

    Drawing() { frame.camera.viewport = {0, 0, 540, 960}; }

    // Returns the frame's own list, not a copy: a reference kept from one call shows the quads of
    // the next one. The frame is cleared first so that nothing from an earlier call is counted.
    const std::vector<CanvasQuad>& Draw() {
        frame.Clear();
        drawer.Collect(engine, frame);
        return frame.canvas;
    }
    // An image whose red channel names it, so quads can be told apart.
    CanvasImage& Tagged(int tag, SceneObject& parent) {
        CanvasImage& image = Widget<CanvasImage>("image", parent, {0, 0}, {100, 100});
        image.SetColor({tag / 100.0f, 0, 0, 1});
        return image;
    }
    std::vector<int> Tags() {
        std::vector<int> tags;
        // Adding a half before the cut to int rounds to the nearest tag; 0.07 times 100 may land
        // just under 7 and would otherwise read as 6.
        for (const CanvasQuad& quad : Draw()) tags.push_back(static_cast<int>(quad.colour.r * 100.0f + 0.5f));
        return tags;
    }
};

// Tag 1 sits on the canvas object itself and comes before its children; 3 and 4 follow their
// parent 2 and precede its sibling 5. Canvas order outranks creation order, so 8 leads although it
// was made late. The inactive object 6, the disabled image 7 and the image on a disabled canvas,
// 9, give no quads.
TEST_F(Drawing, QuadsFollowCanvasSortOrderThenTreeOrder) {
    canvasObject.AddComponent<CanvasImage>().SetColor({0.01f, 0, 0, 1});
    SceneObject& panel = Tagged(2, canvasObject).Owner();
    Tagged(3, panel);
    Tagged(4, panel);
    Tagged(5, canvasObject);
    Tagged(6, canvasObject).Owner().SetActive(false);
    Tagged(7, canvasObject).SetEnabled(false);

    SceneObject& behindObject = engine.CreateObject("Behind");
    behindObject.AddComponent<Canvas>().SetSortOrder(-1);
    Tagged(8, behindObject);
    SceneObject& disabledCanvas = engine.CreateObject("Off");
    disabledCanvas.AddComponent<Canvas>().SetEnabled(false);
    Tagged(9, disabledCanvas);

    EXPECT_EQ(Tags(), (std::vector<int>{8, 1, 2, 3, 4, 5}));
}

TEST_F(Drawing, QuadRectsAreViewportPixels) {
    Widget<CanvasImage>("box", canvasObject, {200, 400}, {300, 100});
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The top edge is at canvas y 400 + 100 = 500, hence pixel 960 - 500 / 2 = 710.
    EXPECT_EQ(quads[0].rect, glm::vec4(100, 710, 150, 50));
    EXPECT_EQ(quads[0].texture, kNoTexture);
}

// Alpha is the product along the whole chain: 0.5 of the image times 0.4 of the row times 0.5 of
// the window gives 0.1. The look tint multiplies per channel, so red is 0.2 * 0.5 = 0.1.
TEST_F(Drawing, GroupAlphasMultiplyIntoQuadColours) {
    SceneObject& window = Element("window", canvasObject, {0, 0}, {500, 500});
    window.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    SceneObject& row = Element("row", window, {0, 0}, {500, 100});
    row.AddComponent<CanvasGroup>().SetAlpha(0.4f);
    CanvasImage& image = Widget<CanvasImage>("icon", row, {0, 0}, {100, 100});
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    image.SetLookTint({0.5f, 1, 1, 1});

    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].colour.r, 0.1f);
    EXPECT_FLOAT_EQ(quads[0].colour.g, 0.4f);
    EXPECT_FLOAT_EQ(quads[0].colour.b, 0.6f);
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.1f);

    window.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Draw().empty()) << "nothing to see";
}

// The slices run row by row from the top left, so 0 is a corner, 4 the middle and 8 the opposite
// corner; 9 is the badge. A rect holds position and size, but a uv holds two corners, which is why
// the middle's uv names the same point twice.
TEST_F(Drawing, RoundedRectangleIsNineSlicesOfOneDisc) {
    CanvasImage& panel = Widget<CanvasImage>("panel", canvasObject, {0, 0}, {400, 200});
    panel.SetRoundedRectangle(40);
    Widget<CanvasImage>("badge", canvasObject, {0, 0}, {400, 200}).SetShape(CanvasImage::Shape::Circle);

    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 10u);
    const TextureId disc = quads[0].texture;
    EXPECT_NE(disc, kNoTexture);
    EXPECT_EQ(renderer.TextureSize(disc), glm::ivec2(ShapeTextures::kDiscSize));
    for (const CanvasQuad& quad : quads) EXPECT_EQ(quad.texture, disc) << "one texture, made once";
    // Top-left corner: 40 units = 20 pixels, the disc's top-left quadrant;
    // the middle: the disc's centre point stretched.
    EXPECT_EQ(quads[0].rect, glm::vec4(0, 860, 20, 20));
    EXPECT_EQ(quads[0].uv, glm::vec4(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(quads[4].rect, glm::vec4(20, 880, 160, 60));
    EXPECT_EQ(quads[4].uv, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(quads[8].uv, glm::vec4(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(quads[9].rect, glm::vec4(0, 860, 200, 100)) << "a circle fills its rectangle";
}

// The shot's box is 200 x 200 pixels from y 760; a 2:1 picture takes 200 x 100 of it, 50 pixels
// down. A circle counts as square, so the dot takes 100 x 100 from a 200 x 100 box, 50 pixels in.
TEST_F(Drawing, PreserveAspectFitsThePictureCentred) {
    CanvasImage& shot = Widget<CanvasImage>("shot", canvasObject, {0, 0}, {400, 400});
    shot.SetSprite(Sprite::WholeTexture(7, {200, 100}));
    shot.SetPreserveAspect(true);
    CanvasImage& dot = Widget<CanvasImage>("dot", canvasObject, {0, 0}, {400, 200});
    dot.SetShape(CanvasImage::Shape::Circle);
    dot.SetPreserveAspect(true);

    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, 7u);
    EXPECT_EQ(quads[0].rect, glm::vec4(0, 810, 200, 100));
    EXPECT_EQ(quads[1].rect, glm::vec4(50, 860, 100, 100));
}

TEST_F(Drawing, OverrideAndLookSpritesTakePrecedence) {
    CanvasImage& image = Widget<CanvasImage>("icon", canvasObject, {0, 0}, {100, 100});
    image.SetSprite(Sprite::WholeTexture(1, {8, 8}));
    image.SetLookSprite(Sprite::WholeTexture(2, {8, 8}));
    EXPECT_EQ(Draw()[0].texture, 2u);
    image.SetReplacementSprite(Sprite::WholeTexture(3, {8, 8}));
    EXPECT_EQ(Draw()[0].texture, 3u);
    image.SetReplacementSprite(std::nullopt);
    image.SetLookSprite(std::nullopt);
    EXPECT_EQ(Draw()[0].texture, 1u);
}

// With the pivot at the centre, canvas (300, 300), a width of 200 scaled by 2 spans x 100 to 500,
// or pixels 50 to 250. The minus sign leaves the rect's width positive and swaps the left and
// right uv instead.
TEST_F(Drawing, MirroringScaleFlipsTheTextureAndScaleGrowsAboutThePivot) {
    CanvasImage& image = Widget<CanvasImage>("arrow", canvasObject, {200, 200}, {200, 200});
    image.SetSprite(Sprite::Part(5, {64, 64}, {0, 0, 32, 64}));
    image.Owner().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    image.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
    image.GetTransform().SetLocalScale({-2, 1, 1});

    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].uv, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(quads[0].rect, glm::vec4(50, 760, 200, 100));
}

}  // namespace
