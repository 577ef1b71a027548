/*
 * Checks the geometry between window, drawable and viewport, and then a camera that projects into
 * such a viewport. Letterbox fits a rectangle of a given shape into the drawable, FromWindow takes
 * a pointer position into that rectangle's pixels, and ReadRectProblem returns an empty text for a
 * rectangle that may be read or else the reason it may not. Most of it is tables of inputs with
 * exact expected results.
 */
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Viewport;

struct LetterboxCase {
    glm::ivec2 drawable;
    Viewport expected;
};

void PrintTo(const LetterboxCase& c, std::ostream* out) { *out << c.drawable.x << " x " << c.drawable.y; }

class PortraitLetterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(PortraitLetterbox, CentresTheLargestPortraitRectangle) {
    EXPECT_EQ(Viewport::Letterbox(GetParam().drawable), GetParam().expected);
}

// At 1920 x 1080 the width is 1080 * 9 / 16 = 607.5, rounded to 608, and the left bar is (1920 -
// 608) / 2 = 656. An odd remainder rounds down: (1000 - 563) / 2 gives 218. At 1 x 1000 the height
// 1.78 becomes 2.
INSTANTIATE_TEST_SUITE_P(
    WindowShapes, PortraitLetterbox,
    testing::Values(LetterboxCase{{540, 960}, {0, 0, 540, 960}},      // the default window: no bars
                    LetterboxCase{{1080, 1920}, {0, 0, 1080, 1920}},  // HiDPI of the same
                    LetterboxCase{{1920, 1080}, {656, 0, 608, 1080}},  // landscape: bars left and right
                    LetterboxCase{{960, 540}, {328, 0, 304, 540}},
                    LetterboxCase{{1000, 1000}, {218, 0, 563, 1000}},
                    LetterboxCase{{540, 1200}, {0, 120, 540, 960}},  // taller than 9:16: bars above and below
                    LetterboxCase{{541, 960}, {0, 0, 540, 960}},  // one pixel too wide: rounds, no shift
                    LetterboxCase{{0, 0}, {0, 0, 0, 0}},         // minimised
                    LetterboxCase{{1, 1000}, {0, 499, 1, 2}}));

TEST(PortraitLetterbox, OtherShapesCanBeAsked) {
    EXPECT_EQ(Viewport::Letterbox({1920, 1080}, 16, 9), (Viewport{0, 0, 1920, 1080}));
    // 1080 * 3 / 4 = 810, which leaves (1080 - 810) / 2 = 135 above.
    EXPECT_EQ(Viewport::Letterbox({1080, 1080}, 4, 3), (Viewport{0, 135, 1080, 810}));
}

struct PointerCase {
    Viewport viewport;
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::vec2 pointer;
    glm::vec2 expected;
};

void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << "at " << c.pointer.x << ", " << c.pointer.y << " of a " << c.window.x << " x " << c.window.y
         << " window drawing " << c.drawable.x << " x " << c.drawable.y;
}

class PointerMapping : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerMapping, MapsWindowCoordinatesToViewportPixels) {
    const PointerCase& c = GetParam();
    const glm::vec2 mapped = c.viewport.FromWindow(c.pointer, c.window, c.drawable);
    EXPECT_FLOAT_EQ(mapped.x, c.expected.x);
    EXPECT_FLOAT_EQ(mapped.y, c.expected.y);
}

// The pointer is scaled by drawable / window and then moved by the viewport's corner: 330 * 1920 /
// 960 - 656 = 4. A pointer on a bar is not clamped, so 10 - 328 stays -318 and callers can tell it
// is outside.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointerMapping,
    testing::Values(PointerCase{{0, 0, 540, 960}, {540, 960}, {540, 960}, {100, 200}, {100, 200}},
                    PointerCase{{0, 0, 1080, 1920}, {540, 960}, {1080, 1920}, {100, 200}, {200, 400}},  // HiDPI
                    PointerCase{{328, 0, 304, 540}, {960, 540}, {960, 540}, {338, 5}, {10, 5}},         // landscape
                    PointerCase{{328, 0, 304, 540}, {960, 540}, {960, 540}, {10, 5}, {-318, 5}},  // on a bar
                    PointerCase{{656, 0, 608, 1080}, {960, 540}, {1920, 1080}, {330, 270}, {4, 540}}));

TEST(ReadRectangle, MustLieInsideTheViewport) {
    const Viewport viewport{0, 0, 540, 960};
    // 240 + 720 = 960 just touches the edge and is allowed, while 241 below ends one row too far.
    EXPECT_EQ(viewport.ReadRectProblem(0, 240, 540, 720), "");
    EXPECT_EQ(viewport.ReadRectProblem(0, 0, 540, 960), "");
    EXPECT_NE(viewport.ReadRectProblem(0, 241, 540, 720).find("540 x 960 viewport"), std::string::npos);
    EXPECT_NE(viewport.ReadRectProblem(-1, 0, 10, 10), "");
    EXPECT_NE(viewport.ReadRectProblem(0, 0, 0, 10), "");
    EXPECT_NE(Viewport{}.ReadRectProblem(0, 0, 1, 1).find("nothing has been drawn"), std::string::npos);
}

TEST(BoardCamera, ShowsPlusXRightPlusYUpAndLooksAlongPlusZ) {
    const Camera camera = Camera::LookingAlongZ({0.0f, 1.0f, -5.0f}, 60.0f, {0, 0, 540, 960});
    // The point shares the eye's x and y, so it must land on the viewport's centre, (270, 480).
    const glm::vec3 ahead = camera.Project({0.0f, 1.0f, 5.78f});
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
    EXPECT_GT(camera.Project({1.0f, 1.0f, 5.78f}).x, 270.0f);
    // Pixel rows count downwards, so a higher point has a smaller y.
    EXPECT_LT(camera.Project({0.0f, 2.0f, 5.78f}).y, 480.0f);
    // Nearer the camera (smaller Z) is smaller depth.
    EXPECT_LT(camera.Project({0.0f, 1.0f, 5.0f}).z, ahead.z);
    EXPECT_GT(ahead.z, 0.0f);
    EXPECT_LT(ahead.z, 1.0f);
    const glm::vec3 eye = camera.Eye();
    EXPECT_NEAR(eye.z, -5.0f, 1e-4f);
    EXPECT_NEAR(eye.y, 1.0f, 1e-4f);
}

}  // namespace
