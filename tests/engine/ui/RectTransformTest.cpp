/*
 * Checks where a RectTransform ends up on its canvas and in the viewport. Builder functions each
 * make one layout, and the parameterised test measures it at two viewport sizes, one tall and one
 * wide, against rectangles worked out by hand. Canvas rectangles start at the lower-left corner
 * with y going up, pixel rectangles at the top-left corner with y going down. The remaining tests
 * cover scale, elements without a canvas and the conversion of points.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Builds an element (and any parents it needs) under the canvas object.
using Build = std::function<RectTransform&(Engine&, SceneObject& canvas)>;

// The element joins its parent before the RectTransform is added, and keeps that component's
// default anchors and pivot, which centre it.
RectTransform& Child(Engine& engine, SceneObject& parent, const char* name) {
    SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object.AddComponent<RectTransform>();
}

// On the tall canvas the corner is (1080 - 200) / 2 = 440 and (1920 - 100) / 2 = 910.
RectTransform& FixedCentre(Engine& e, SceneObject& canvas) {
    RectTransform& rect = Child(e, canvas, "fixed");
    rect.SetSizeDelta({200, 100});
    return rect;
}

// Anchor and pivot are both the top-right corner, so the offset moves that corner to (1060, 1890)
// and the lower left to (860, 1790).
RectTransform& TopRightCorner(Engine& e, SceneObject& canvas) {
    RectTransform& rect = Child(e, canvas, "corner");
    rect.Place({1, 1}, {200, 100}, {-20, -30});
    return rect;
}

// The insets are left, bottom, right and top: the width is 1080 - 10 - 30 = 1040 and the height
// 1920 - 20 - 40 = 1860.
RectTransform& StretchedWithInsets(Engine& e, SceneObject& canvas) {
    RectTransform& rect = Child(e, canvas, "stretched");
    rect.Stretch({10, 20, 30, 40});
    return rect;
}

// The anchors differ in x, so there the size delta adds to the parent's width, and 0 means exactly
// as wide. In y they meet, and 300 is the height itself.
RectTransform& BottomBar(Engine& e, SceneObject& canvas) {
    RectTransform& rect = Child(e, canvas, "bar");
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, 300});
    return rect;
}

// The parent's top-left corner is (10, 1880). The offset leads to (15, 1875), and the height of 50
// puts the lower edge at 1825.
RectTransform& TopLeftOfStretched(Engine& e, SceneObject& canvas) {
    RectTransform& rect = Child(e, StretchedWithInsets(e, canvas).Owner(), "inner");
    rect.Place({0, 1}, {100, 50}, {5, -5});
    return rect;
}

// The parent shrinks about its centre to 200 x 200, with its top-right corner at (640, 1060). The
// child halves to 50 x 50 and stays in that corner, starting at (590, 1010).
RectTransform& CornerOfHalvedParent(Engine& e, SceneObject& canvas) {
    RectTransform& parent = Child(e, canvas, "halved");
    parent.SetSizeDelta({400, 400});
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& rect = Child(e, parent.Owner(), "inner");
    rect.Place({1, 1}, {100, 100});
    return rect;
}

struct Expected {
    CanvasRect canvas;  // lower-left corner and size, canvas units
    glm::vec4 pixels;   // top-left corner and size, viewport pixels
};

struct RectCase {
    std::string name;
    Build build;
    Expected tall;  // 1080 x 1920 viewport: 1 pixel per unit, canvas 1080 wide
    Expected wide;  // 720 x 960 viewport: 0.5 pixels per unit, canvas 1440 wide
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RectCase;
// failures then print the name instead of raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

class RectMaths : public ::testing::TestWithParam<RectCase> {};

void ExpectRect(const RectTransform& rect, const Expected& expected) {
    const CanvasRect drawn = rect.DrawnRect();
    EXPECT_NEAR(drawn.min.x, expected.canvas.min.x, 1e-3f);
    EXPECT_NEAR(drawn.min.y, expected.canvas.min.y, 1e-3f);
    EXPECT_NEAR(drawn.size.x, expected.canvas.size.x, 1e-3f);
    EXPECT_NEAR(drawn.size.y, expected.canvas.size.y, 1e-3f);
    const glm::vec4 pixels = rect.ViewportRect();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixels[i], expected.pixels[i], 1e-3f) << "pixel component " << i;
}

// The layout is built once, before any viewport size is set, and then resized, so the rectangle
// must follow the canvas without being placed again.
TEST_P(RectMaths, AtTwoViewportSizes) {
    const RectCase& c = GetParam();
    Engine engine;
    SceneObject& canvasObject = engine.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    RectTransform& rect = c.build(engine, canvasObject);

    canvas.SetViewportSize({1080, 1920});
    SCOPED_TRACE("1080 x 1920");
    ExpectRect(rect, c.tall);

    canvas.SetViewportSize({720, 960});
    SCOPED_TRACE("720 x 960");
    ExpectRect(rect, c.wide);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectMaths,
    ::testing::Values(
        RectCase{"FixedSizeAtCentre", FixedCentre,
                 {{{440, 910}, {200, 100}}, {440, 910, 200, 100}},
                 {{{620, 910}, {200, 100}}, {310, 455, 100, 50}}},
        RectCase{"PivotInTopRightCorner", TopRightCorner,
                 {{{860, 1790}, {200, 100}}, {860, 30, 200, 100}},
                 {{{1220, 1790}, {200, 100}}, {610, 15, 100, 50}}},
        RectCase{"StretchedWithInsets", StretchedWithInsets,
                 {{{10, 20}, {1040, 1860}}, {10, 40, 1040, 1860}},
                 {{{10, 20}, {1400, 1860}}, {5, 20, 700, 930}}},
        RectCase{"BarStretchedAlongTheBottom", BottomBar,
                 {{{0, 0}, {1080, 300}}, {0, 1620, 1080, 300}},
                 {{{0, 0}, {1440, 300}}, {0, 810, 720, 150}}},
        RectCase{"NestedInStretchedParent", TopLeftOfStretched,
                 {{{15, 1825}, {100, 50}}, {15, 45, 100, 50}},
                 {{{15, 1825}, {100, 50}}, {7.5f, 22.5f, 50, 25}}},
        RectCase{"ParentScaleCarriesChild", CornerOfHalvedParent,
                 {{{590, 1010}, {50, 50}}, {590, 860, 50, 50}},
                 {{{770, 1010}, {50, 50}}, {385, 430, 25, 25}}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST(RectMaths, SizeIgnoresScaleAndAnElementOffCanvasUsesTheReferenceArea) {
    Engine engine;
    SceneObject& loose = engine.CreateObject("loose");
    RectTransform& rect = loose.AddComponent<RectTransform>();
    rect.Stretch({0, 0, 80, 0});
    loose.GetTransform().SetLocalScale({2, 2, 1});
    // The size is the stretch alone, 1080 - 80 = 1000 wide; only the drawn rectangle doubles with
    // the scale.
    EXPECT_EQ(rect.RectSize(), glm::vec2(1000, 1920));
    EXPECT_EQ(rect.DrawnRect().size, glm::vec2(2000, 3840));
}

// The viewport's top-left pixel is the canvas's upper-left corner, so y turns over: canvas y 400
// is 200 pixels up from the bottom, at 960 - 200 = 760.
TEST(RectMaths, ViewportPointsRoundTripThroughCanvasUnits) {
    Engine engine;
    Canvas& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetViewportSize({540, 960});
    EXPECT_EQ(canvas.ViewportToCanvas({0, 0}), glm::vec2(0, 1920));
    EXPECT_EQ(canvas.ViewportToCanvas({540, 960}), glm::vec2(1080, 0));
    EXPECT_EQ(canvas.CanvasToViewport({200, 400}), glm::vec2(100, 760));
    canvas.SetViewportSize({0, 0});
    EXPECT_EQ(canvas.ViewportSize(), glm::ivec2(540, 960)) << "an empty viewport keeps the last layout";
}

}  // namespace
