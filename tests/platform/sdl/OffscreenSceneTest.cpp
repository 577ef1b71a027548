/*
 * Renders small scenes through the real GLES renderer on SDL's offscreen driver and checks the
 * pixels that come back. The fixture keeps one platform and three meshes in static members for a
 * whole suite; a test takes a base frame from Scene(), adds quads, sprites, shadows or meshes,
 * draws it and reads the image. Expected values come from the lighting formula in FacingColour or
 * from blending worked out by hand, and world points are turned into pixels by the frame's own
 * camera. Textures and meshes a test registers stay in the shared renderer unless it releases
 * them, so tests rely on returned ids and not on a fresh renderer.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Primitives.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using engine::Camera;
using engine::Image;
using engine::Material;
using engine::RenderFrame;

// Depth of the board plane. The cameras here stand at z = -4 and look towards larger z, so
// subtracting from kBoard moves a thing off the board towards the viewer.
constexpr float kBoard = 5.78f;
const glm::vec4 kGround{0.76f, 0.70f, 0.50f, 1.0f};
const glm::vec4 kBoxColours[3] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.2f, 1.0f}, {0.15f, 0.3f, 0.9f, 1.0f}};
// The boxes are 0.6 deep, so a centre 0.3 in front of the board rests the back face on it and puts
// the front face at kBoard - 0.6. Tests sample that front face by subtracting another 0.3 from the
// centre.
const glm::vec3 kBoxCentres[3] = {{-1.2f, 2.0f, kBoard - 0.3f}, {0.0f, 2.0f, kBoard - 0.3f}, {1.2f, 2.0f, kBoard - 0.3f}};

// A turn of -90 degrees about X takes +Y to -Z, the side the camera is on. The matrices apply
// right to left: the plane is turned about its own origin first and then moved.
glm::mat4 GroundMatrix() {
    // The plane faces +Y; turned to face the camera, on the board.
    return glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.9f, kBoard}), glm::radians(-90.0f), {1, 0, 0});
}

// Expected colour of a face turned to the camera: ambient plus the light's
// diffuse share, no highlight (the test materials have none).
glm::vec3 FacingColour(const RenderFrame& frame, glm::vec3 base) {
    // A face turned to the camera has the normal (0, 0, -1). With Scene()'s light (-0.3, -0.5, 1),
    // of length 1.158, the cosine is 1 / 1.158 = 0.864; a light from behind would give a negative
    // value, which max turns into 0.
    const float diffuse = glm::max(glm::dot(glm::vec3(0, 0, -1), -glm::normalize(frame.light.direction)), 0.0f);
    // With ambient 0.3 and light 0.7 the factor is 0.3 + 0.864 * 0.7 = 0.905, so the ground colour
    // (0.76, 0.70, 0.50) comes out near (175, 161, 115). The result is on the 0 to 255 scale that
    // Near compares.
    return glm::clamp(base * (frame.light.ambient + diffuse * frame.light.colour), 0.0f, 1.0f) * 255.0f;
}

::testing::AssertionResult Near(glm::u8vec4 actual, glm::vec3 expected, float tolerance) {
    // Building a vec3 from the four-part pixel drops alpha, so a wrong alpha goes unnoticed here.
    const glm::vec3 got(actual);
    // The tolerance holds for each channel by itself and includes its limit: with a tolerance of
    // 2, 126 matches 128 and 125 does not.
    if (glm::all(glm::lessThanEqual(glm::abs(got - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when it
    // fails, and lets EXPECT_FALSE use the same helper.
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not near ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// Takes what Camera::Project returns, whose x and y count pixels from the top left as Image::At
// does. The fraction is cut off, not rounded, and the depth is ignored.
glm::u8vec4 PixelAt(const Image& image, glm::vec3 projected) {
    return image.At(static_cast<int>(projected.x), static_cast<int>(projected.y));
}

// Holds the window and renderer in static members, because GoogleTest makes a new fixture object
// for each test while the platform should last for the suite. The parameterised classes below
// derive from it and share these members; their suites run one after another, and each makes its
// own platform after the previous one was torn down.
class OffscreenScene : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.frameCap = 0;
        // A failure leaves platform_ null and the reason in error_. Nothing can be asserted
        // usefully for single tests at this point, so SetUp reports it for each of them.
        platform_ = SdlPlatform::Create("offscreen", options, error_);
        if (platform_ != nullptr) {
            // The order of these three registrations matters to the draw call test, which repeats
            // it on a headless renderer so that the same ids mean the same meshes there.
            ground_ = Renderer().RegisterMesh(engine::Primitives::Plane(6.0f, 9.0f));
            box_ = Renderer().RegisterMesh(engine::Primitives::Box({0.6f, 0.6f, 0.6f}));
            sphere_ = Renderer().RegisterMesh(engine::Primitives::Sphere(0.15f, 12, 8));
        }
    }
    static void TearDownTestSuite() { platform_.reset(); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no body runs with a null
    // platform_.
    void SetUp() override { ASSERT_NE(platform_, nullptr) << error_; }

    // Dereferences platform_ without a check; it may be called only once the platform exists,
    // which SetUp ensures for test bodies.
    static GlesRenderer& Renderer() { return platform_->Renderer(); }

    // A ground plane on the board and three coloured boxes standing on it.
    static RenderFrame Scene(const Camera* camera = nullptr) {
        // The mesh list starts with the ground at index 0 and the boxes at 1 to 3. Tests that
        // change a mesh in place, such as meshes[2] for the middle box, depend on this order.
        RenderFrame frame;
        const engine::Viewport viewport = engine::Viewport::Letterbox(platform_->Window().DrawableSize());
        // A given camera replaces the default one whole, its viewport included.
        frame.camera = camera != nullptr ? *camera : Camera::LookingAlongZ({0.0f, 0.9f, -4.0f}, 60.0f, viewport);
        frame.clearColour = {0.2f, 0.3f, 0.4f, 1.0f};
        frame.light.direction = {-0.3f, -0.5f, 1.0f};
        // Light and ambient add up to 1, so even a face turned straight at the light shows no more
        // than its base colour, and clamping cannot hide a wrong brightness.
        frame.light.colour = glm::vec3(0.7f);
        frame.light.ambient = glm::vec3(0.3f);
        // The second argument of Lit is the gloss; 0 keeps highlights out, which FacingColour does
        // not reckon with.
        frame.AddMesh(ground_, Material::Lit(kGround, 0.0f), GroundMatrix());
        for (int i = 0; i < 3; ++i) {
            frame.AddMesh(box_, Material::Lit(kBoxColours[i], 0.0f), glm::translate(glm::mat4(1.0f), kBoxCentres[i]));
        }
        return frame;
    }

    // Reads before the swap, so the image is what this draw left in the back buffer and not a
    // picture drawn again for the reading. The statistics of the draw can still be asked for
    // afterwards.
    static Image DrawAndRead(const RenderFrame& frame) {
        Renderer().Draw(frame);
        Image image = Renderer().ReadPixels(0, 0, frame.camera.viewport.width, frame.camera.viewport.height);
        platform_->Window().Swap();
        return image;
    }

    static std::unique_ptr<SdlPlatform> platform_;
    static std::string error_;
    static engine::MeshId ground_;
    static engine::MeshId box_;
    static engine::MeshId sphere_;
};

std::unique_ptr<SdlPlatform> OffscreenScene::platform_;
std::string OffscreenScene::error_;
// The ids start as kNoMesh and get real values in SetUpTestSuite, after the renderer exists. A
// suite that runs later overwrites them with ids from its own renderer.
engine::MeshId OffscreenScene::ground_ = engine::kNoMesh;
engine::MeshId OffscreenScene::box_ = engine::kNoMesh;
engine::MeshId OffscreenScene::sphere_ = engine::kNoMesh;

TEST_F(OffscreenScene, BoxesShowTheirLitColoursOverTheGround) {
    const RenderFrame frame = Scene();
    const Image image = DrawAndRead(frame);
    // Fixes the size the other tests take for granted in their literal pixel positions. A fatal
    // check, since a smaller image would make the sampling below read outside it.
    ASSERT_EQ(image.Width(), 540);
    ASSERT_EQ(image.Height(), 960);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 front = kBoxCentres[i] - glm::vec3(0.0f, 0.0f, 0.3f);
        EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(front)), FacingColour(frame, kBoxColours[i]), 6.0f))
            << "box " << i;
    }
    // At y = -1 the ground is free: the boxes stand around y = 2.
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project({0.0f, -1.0f, kBoard})), FacingColour(frame, kGround), 6.0f));
    // Beyond the ground: the clear colour.
    EXPECT_TRUE(Near(image.At(2, 2), glm::vec3(0.2f, 0.3f, 0.4f) * 255.0f, 2.0f));
}

// One view to test. When mirrored is true the camera from LookingAlongZ is kept, in which world -x
// lies on the left of the picture.
struct CameraCase {
    const char* name;
    bool mirrored;
};

// GoogleTest finds this by its name and prints the case name instead of the struct's raw bytes.
void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

class OffscreenCameras : public OffscreenScene, public testing::WithParamInterface<CameraCase> {};

// Culling must keep the faces turned to the camera whether or not the view
// is mirrored; culling the wrong side shows a box's dim far face instead.
TEST_P(OffscreenCameras, ShowTheFacesTurnedToThem) {
    const engine::Viewport viewport{0, 0, 540, 960};
    Camera camera = Camera::LookingAlongZ({0.0f, 0.9f, -4.0f}, 60.0f, viewport);
    // Looking along +Z with +Y up, lookAt puts world -x on the right, the opposite of the board
    // camera. This flips the winding of each triangle on screen. Only the view is replaced;
    // projection and viewport stay.
    if (!GetParam().mirrored) {
        camera.view = glm::lookAt(glm::vec3(0.0f, 0.9f, -4.0f), glm::vec3(0.0f, 0.9f, kBoard), glm::vec3(0, 1, 0));
    }
    const RenderFrame frame = Scene(&camera);
    const Image image = DrawAndRead(frame);
    const glm::vec3 front = kBoxCentres[0] - glm::vec3(0.0f, 0.0f, 0.3f);
    const glm::vec3 projected = frame.camera.Project(front);
    // 270 is the middle of the 540 pixel width. The box at x = -1.2 must land left of it in the
    // mirrored view and right of it otherwise, which proves that the two cases really differ in
    // handedness before the colour is checked.
    EXPECT_EQ(projected.x < 270.0f, GetParam().mirrored) << "the left box is on the wrong side";
    EXPECT_TRUE(Near(PixelAt(image, projected), FacingColour(frame, kBoxColours[0]), 6.0f));
}

INSTANTIATE_TEST_SUITE_P(Views, OffscreenCameras,
                         testing::Values(CameraCase{"Board", true}, CameraCase{"RightHanded", false}),
                         [](const testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

TEST_F(OffscreenScene, CanvasQuadsCoverTheSceneInListOrder) {
    RenderFrame frame = Scene();
    const glm::vec3 box = frame.camera.Project(kBoxCentres[1] - glm::vec3(0.0f, 0.0f, 0.3f));
    // Rectangles are x, y, width and height in pixels. Relative to the box's centre the first quad
    // spans x -60 to 40 and y -40 to 40, the second x -20 to 80 and y -20 to 60, and the third x
    // -60 to -40 and y -40 to -20, so it overlaps the first alone.
    frame.canvas.push_back({engine::kNoTexture, {box.x - 60, box.y - 40, 100, 80}, {0, 0, 1, 1}, {1, 0, 0, 1}});
    frame.canvas.push_back({engine::kNoTexture, {box.x - 20, box.y - 20, 100, 80}, {0, 0, 1, 1}, {0, 0, 1, 1}});
    frame.canvas.push_back({engine::kNoTexture, {box.x - 60, box.y - 40, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}});
    const Image image = DrawAndRead(frame);
    const auto at = [&](float dx, float dy) { return image.At(int(box.x + dx), int(box.y + dy)); };
    EXPECT_TRUE(Near(at(-40, -5), {255, 0, 0}, 1));   // first quad only, over the green box
    EXPECT_TRUE(Near(at(0, 0), {0, 0, 255}, 1));      // where both lie, the second wins
    EXPECT_TRUE(Near(at(60, 50), {0, 0, 255}, 1));    // second quad only
    EXPECT_TRUE(Near(at(-50, -30), {255, 128, 128}, 2));  // half-white over red
    EXPECT_EQ(Renderer().LastFrameStats().canvasQuads, 3);
}

TEST_F(OffscreenScene, TexturesShowTheirTopRowAtTheTopAndCanChangeOrGo) {
    // The upper two rows are red and the lower two blue, so a picture flipped vertically swaps the
    // colours.
    Image twoTone(4, 4, engine::PixelFormat::Rgba8);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            twoTone.Set(x, y, y < 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
        }
    }
    const engine::TextureId texture = Renderer().RegisterTexture(twoTone);
    ASSERT_NE(texture, engine::kNoTexture);
    RenderFrame frame = Scene();
    // The texture rectangle and colour are left at their defaults. On screen the quad covers y 300
    // to 500, so y = 330 falls into texture row 0 (30 / 200 * 4 = 0.6) and y = 470 into row 3
    // (3.4), both well away from the blended border at y = 400.
    frame.canvas.push_back({texture, {100, 300, 200, 200}});
    const glm::vec3 spriteCentre(0.0f, -1.0f, 5.0f);
    frame.sprites.push_back({texture, spriteCentre, {1.0f, 1.0f}});
    Image image = DrawAndRead(frame);
    EXPECT_TRUE(Near(image.At(200, 330), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(image.At(200, 470), {0, 0, 255}, 1));
    // The sprite faces the camera the right way up too.
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(spriteCentre + glm::vec3(0, 0.3f, 0))), {255, 0, 0}, 1));
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(spriteCentre - glm::vec3(0, 0.3f, 0))), {0, 0, 255}, 1));

    // The new image differs from the old in size and in format, yet the id stays the same, so the
    // frame needs no change.
    Image green(1, 1, engine::PixelFormat::Rgb8);
    green.Fill({0, 255, 0, 255});
    Renderer().UpdateTexture(texture, green);
    image = DrawAndRead(frame);
    EXPECT_TRUE(Near(image.At(200, 330), {0, 255, 0}, 1));

    Renderer().ReleaseTexture(texture);
    // The quad still carries the released id. Its colour is set to yellow to tell a plain fill
    // from the green the texture last held.
    frame.canvas.back().colour = {1.0f, 1.0f, 0.0f, 1.0f};
    image = DrawAndRead(frame);
    EXPECT_TRUE(Near(image.At(200, 330), {255, 255, 0}, 1)) << "a released texture draws as its plain colour";
}

TEST_F(OffscreenScene, BlobShadowsDarkenTheGroundSoftly) {
    RenderFrame frame = Scene();
    const glm::vec3 centre(0.0f, -2.5f, kBoard);
    // An opacity of 0.8 leaves a fifth of the ground's light in the middle: red falls from about
    // 175 to 35.
    frame.shadows.push_back({centre, {1.0f, 1.0f}, 0.8f});
    const Image image = DrawAndRead(frame);
    const glm::vec3 ground = FacingColour(frame, kGround);
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(centre)), ground * 0.2f, 4.0f));
    // 0.4 from the centre is still inside the shadow, which is 1 wide and so reaches 0.5. Red must
    // lie between about 53 and 170 there, which a hard-edged disc would miss either way. At 0.8
    // the ground is untouched.
    const glm::u8vec4 rim = PixelAt(image, frame.camera.Project(centre + glm::vec3(0.4f, 0.0f, 0.0f)));
    EXPECT_GT(rim.r, ground.r * 0.3f) << "the edge is softer than the middle";
    EXPECT_LT(rim.r, ground.r * 0.97f);
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(centre + glm::vec3(0.8f, 0.0f, 0.0f))), ground, 3.0f));
    EXPECT_EQ(Renderer().LastFrameStats().shadows, 1);
}

// One surface to test: whether the material ignores the light, and the colour given to the
// instance on top of the material's own.
struct ShadeCase {
    const char* name;
    bool unlit;
    glm::vec4 tint;
};

std::ostream& operator<<(std::ostream& out, const ShadeCase& c) {
    return out << c.name;
}

class OffscreenShades : public OffscreenScene, public testing::WithParamInterface<ShadeCase> {};

// Two boxes of one mesh, one instance: each shows its own shade times the
// instance's colour, and the scene's boxes without shades keep theirs.
TEST_P(OffscreenShades, ColourEachPartOfOneInstance) {
    // The alpha of 0 takes the highlight away, so the glossy lit material below still matches
    // FacingColour.
    const glm::vec4 shades[2] = {{1.0f, 0.5f, 0.25f, 0.0f}, {0.25f, 0.5f, 1.0f, 0.0f}};
    const glm::vec3 centres[2] = {{-0.8f, -1.5f, kBoard - 0.3f}, {0.8f, -1.5f, kBoard - 0.3f}};
    engine::MeshData pair;
    for (int i = 0; i < 2; ++i) {
        // Append bakes each part's place and shade into the mesh's vertices. That is why a single
        // instance with the identity matrix shows both boxes at their centres.
        pair.Append(engine::Primitives::Box({0.6f, 0.6f, 0.6f}), glm::translate(glm::mat4(1.0f), centres[i]), shades[i]);
    }
    const engine::MeshId mesh = Renderer().RegisterMesh(pair);
    ASSERT_NE(mesh, engine::kNoMesh);
    RenderFrame frame = Scene();
    const glm::vec4 white(1.0f);
    frame.AddMesh(mesh, GetParam().unlit ? Material::Unlit(white) : Material::Lit(white, 1.0f), glm::mat4(1.0f),
                  GetParam().tint);
    const Image image = DrawAndRead(frame);
    for (int i = 0; i < 2; ++i) {
        // Shade and tint multiply by channel: (1, 0.5, 0.25) under the tint (0.5, 1, 0.8) gives
        // (0.5, 0.5, 0.2), which an unlit surface shows as about (128, 128, 51).
        const glm::vec3 colour = glm::vec3(shades[i]) * glm::vec3(GetParam().tint);
        const glm::vec3 expected = GetParam().unlit ? colour * 255.0f : FacingColour(frame, colour);
        const glm::vec3 front = centres[i] - glm::vec3(0.0f, 0.0f, 0.3f);
        EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(front)), expected, 6.0f)) << "part " << i;
    }
    // The third box comes from a mesh without shades in the same frame, so a shade or tint leaking
    // from one mesh into the next would show here.
    const glm::vec3 front = kBoxCentres[2] - glm::vec3(0.0f, 0.0f, 0.3f);
    EXPECT_TRUE(Near(PixelAt(image, frame.camera.Project(front)), FacingColour(frame, kBoxColours[2]), 6.0f))
        << "a box without shades";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, OffscreenShades,
                         testing::Values(ShadeCase{"Lit", false, {1.0f, 1.0f, 1.0f, 1.0f}},
                                         ShadeCase{"LitAndTinted", false, {0.5f, 1.0f, 0.8f, 1.0f}},
                                         ShadeCase{"Unlit", true, {1.0f, 1.0f, 1.0f, 1.0f}},
                                         ShadeCase{"UnlitAndTinted", true, {0.5f, 1.0f, 0.8f, 1.0f}}),
                         [](const testing::TestParamInfo<ShadeCase>& info) { return info.param.name; });

// The shade's alpha scales the highlight: of two glossy spheres in one mesh,
// the one shaded without highlight stays at its diffuse brightness, while a
// glossy sphere of a mesh without shades keeps its highlight.
TEST_F(OffscreenScene, AShadeTakesTheHighlightOfItsPart) {
    // Spheres of radius 0.5 with their centres 0.5 in front of the board just touch it.
    const glm::vec3 centres[3] = {{-1.2f, -1.5f, kBoard - 0.5f}, {0.0f, -1.5f, kBoard - 0.5f}, {1.2f, -1.5f, kBoard - 0.5f}};
    const engine::MeshData sphere = engine::Primitives::Sphere(0.5f, 24, 16);
    engine::MeshData pair;
    pair.Append(sphere, glm::translate(glm::mat4(1.0f), centres[0]), glm::vec4(1.0f));
    pair.Append(sphere, glm::translate(glm::mat4(1.0f), centres[1]), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const engine::MeshId shaded = Renderer().RegisterMesh(pair);
    const engine::MeshId plain = Renderer().RegisterMesh(sphere);
    ASSERT_NE(shaded, engine::kNoMesh);
    RenderFrame frame = Scene();
    const glm::vec4 grey(0.4f, 0.4f, 0.4f, 1.0f);
    frame.AddMesh(shaded, Material::Lit(grey, 1.0f), glm::mat4(1.0f));
    frame.AddMesh(plain, Material::Lit(grey, 1.0f), glm::translate(glm::mat4(1.0f), centres[2]));
    const Image image = DrawAndRead(frame);
    int brightest[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 centre = frame.camera.Project(centres[i]);
        // The search has to stay inside the sphere's outline. The ground's red of about 175 is
        // brighter than the grey's diffuse 102 and would pass for a highlight.
        for (int dy = -30; dy <= 30; ++dy) {
            for (int dx = -30; dx <= 30; ++dx) {
                brightest[i] = std::max<int>(brightest[i], image.At(int(centre.x) + dx, int(centre.y) + dy).r);
            }
        }
    }
    // An upper limit for the surface without highlight, reached where it faces the light: 0.4 *
    // (0.3 + 0.7) * 255 = 102. So the glossy spheres must exceed 162 somewhere, and the part
    // without highlight may not exceed 105.
    const float diffuseOnly = grey.r * (frame.light.ambient.r + frame.light.colour.r) * 255.0f;
    EXPECT_GT(brightest[0], diffuseOnly + 60.0f) << "the glossy part shows a highlight";
    EXPECT_LE(brightest[1], diffuseOnly + 3.0f) << "the part shaded without highlight shows none";
    EXPECT_GT(brightest[2], diffuseOnly + 60.0f) << "a mesh without shades shows its highlight";
}

TEST_F(OffscreenScene, ThreeHundredInstancesAndALayoutTakeAHandfulOfDrawCalls) {
    RenderFrame frame = Scene();
    for (int i = 0; i < 300; ++i) {
        // Lays the spheres out in rows of 17: i % 17 gives the column, from x = -2.4 to 2.4, and i
        // / 17 the row, from y = -3.0 to 2.1.
        const glm::vec3 at(-2.4f + 0.3f * static_cast<float>(i % 17), -3.0f + 0.3f * static_cast<float>(i / 17), 5.6f);
        frame.AddMesh(sphere_, Material::Lit({0.3f, 0.8f, 0.3f, 1.0f}), glm::translate(glm::mat4(1.0f), at));
        // The offset of 0.17 puts the shadow at z = 5.77, just in front of the board at 5.78, so
        // that it does not share the ground's depth.
        frame.shadows.push_back({at + glm::vec3(0.05f, -0.05f, 0.17f), {0.35f, 0.35f}, 0.4f});
    }
    // This row runs from x = -10 to 9.9, far past both sides of the view. The instance count below
    // includes the boxes outside the picture.
    for (int i = 0; i < 200; ++i) {
        frame.AddMesh(box_, Material::Lit({0.5f, 0.4f, 0.3f, 1.0f}),
                      glm::scale(glm::translate(glm::mat4(1.0f), {0.1f * i - 10.0f, 5.0f, 5.6f}), glm::vec3(0.2f)));
    }
    for (int i = 0; i < 100; ++i) {
        frame.canvas.push_back({engine::kNoTexture, {5.0f * i, 900, 4, 40}, {0, 0, 1, 1}, {1, 1, 1, 0.8f}});
    }
    Renderer().Draw(frame);
    const engine::RenderStats stats = Renderer().LastFrameStats();
    EXPECT_EQ(stats.meshInstances, 1 + 3 + 300 + 200);
    // Five calls are enough for one per mesh (ground, box and sphere), one for the shadows and one
    // for the canvas. It fails if differing colours or matrices split the instances of a mesh.
    EXPECT_LE(stats.drawCalls, 5);

    HeadlessRenderer headless;
    // Same meshes in the same order as in SetUpTestSuite, since the frame refers to them by id
    // alone.
    headless.RegisterMesh(engine::Primitives::Plane(6.0f, 9.0f));
    headless.RegisterMesh(engine::Primitives::Box({0.6f, 0.6f, 0.6f}));
    headless.RegisterMesh(engine::Primitives::Sphere(0.15f, 12, 8));
    headless.Draw(frame);
    EXPECT_EQ(headless.LastFrameStats().drawCalls, stats.drawCalls) << "the headless count must match the real one";
}

TEST_F(OffscreenScene, ReadsBackTheTopThreeQuartersWithTheTopRowFirst) {
    RenderFrame frame = Scene();
    // A magenta band over the top four rows marks which end of the picture comes first.
    frame.canvas.push_back({engine::kNoTexture, {0, 0, 540, 4}, {0, 0, 1, 1}, {1, 0, 1, 1}});
    Renderer().Draw(frame);
    platform_->Window().Swap();  // the frame stays readable after it was shown
    const Image whole = Renderer().ReadPixels(0, 0, 540, 960);
    // The rectangle's y counts from the bottom: 240 + 720 = 960 reaches the top edge and leaves
    // out the lowest quarter. Rows in the image still run downwards, so row y here equals row y of
    // the whole picture.
    const Image board = Renderer().ReadPixels(0, 240, 540, 720);
    ASSERT_EQ(board.Width(), 540);
    ASSERT_EQ(board.Height(), 720);
    EXPECT_EQ(board.Format(), engine::PixelFormat::Rgb8);
    EXPECT_TRUE(Near(board.At(10, 0), {255, 0, 255}, 1));
    EXPECT_FALSE(Near(board.At(10, 719), {255, 0, 255}, 40));
    // Steps of 37 rows sample the whole height without comparing each row.
    for (int y = 0; y < 720; y += 37) {
        ASSERT_EQ(std::memcmp(board.Row(y), whole.Row(y), board.RowBytes()), 0) << "row " << y;
    }
}

// A texture made without mipmaps must still be complete: one that asks for
// mipmaps it lacks samples black.
TEST_F(OffscreenScene, AnUnscaledTextureShowsItsPixelsAndKeepsShowingThemWhenUpdated) {
    Image orange(8, 8, engine::PixelFormat::Rgba8);
    orange.Fill({250, 140, 20, 255});
    const engine::TextureId texture = Renderer().RegisterUnscaledTexture(orange);
    ASSERT_NE(texture, engine::kNoTexture);
    RenderFrame frame = Scene();
    frame.canvas.push_back({texture, {100, 100, 8, 8}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    // Drawing 8 texels over 6 pixels makes GL use the minifying filter, the one that may ask for
    // mipmaps. The first quad, at one texel per pixel, might not reveal that.
    frame.canvas.push_back({texture, {200, 100, 6, 6}, {0, 0, 1, 1}, {1, 1, 1, 1}});  // a little smaller

    Image image = DrawAndRead(frame);
    EXPECT_TRUE(Near(image.At(104, 104), {250, 140, 20}, 1));
    EXPECT_TRUE(Near(image.At(203, 103), {250, 140, 20}, 1));

    // The update changes size and format as well, so the texture must stay complete after its
    // storage was replaced.
    Image teal(4, 4, engine::PixelFormat::Rgb8);
    teal.Fill({20, 160, 150, 255});
    Renderer().UpdateTexture(texture, teal);
    image = DrawAndRead(frame);
    EXPECT_TRUE(Near(image.At(104, 104), {20, 160, 150}, 1));
    Renderer().ReleaseTexture(texture);
}

// A mipmapped texture drawn at an eighth of its size shows its levels' average.
TEST_F(OffscreenScene, AMipmappedTextureDrawnSmallShowsTheAverageOfItsPixels) {
    Image stripes(64, 64, engine::PixelFormat::Rgba8);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) stripes.Set(x, y, x % 2 == 0 ? glm::u8vec4{255, 0, 40, 255} : glm::u8vec4{0, 200, 40, 255});
    const engine::TextureId texture = Renderer().RegisterTexture(stripes);
    ASSERT_NE(texture, engine::kNoTexture);
    RenderFrame frame = Scene();
    frame.canvas.push_back({texture, {100, 100, 8, 8}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    const Image image = DrawAndRead(frame);
    // 64 texels over 8 pixels is a scale of 8, which is mipmap level 3. A texel there averages
    // four columns of each colour: red 255 / 2 = 128, green 200 / 2 = 100, and blue is 40 in both.
    EXPECT_TRUE(Near(image.At(104, 104), {128, 100, 40}, 3));
    Renderer().ReleaseTexture(texture);
}

TEST_F(OffscreenScene, ReadsTheSameRectangleAsRgbaWithTheBottomRowFirst) {
    RenderFrame frame = Scene();
    frame.canvas.push_back({engine::kNoTexture, {0, 0, 540, 4}, {0, 0, 1, 1}, {1, 0, 1, 1}});
    Renderer().Draw(frame);
    platform_->Window().Swap();
    const Image rgb = Renderer().ReadPixels(0, 240, 540, 720);
    const Image rgba = Renderer().ReadPixelsRgba(0, 240, 540, 720);
    ASSERT_EQ(rgba.Format(), engine::PixelFormat::Rgba8);
    ASSERT_EQ(rgba.Width(), 540);
    ASSERT_EQ(rgba.Height(), 720);
    // The magenta band at the top of the picture is in the last row here, because the rows run
    // upwards.
    EXPECT_TRUE(Near(rgba.At(10, 719), {255, 0, 255}, 1));
    for (int y = 0; y < 720; y += 37)
        for (int x = 0; x < 540; x += 53) {
            // Row y from the top is row 719 - y from the bottom. Only the colours are compared, as
            // the other image has no alpha.
            const glm::u8vec4 a = rgb.At(x, y), b = rgba.At(x, 719 - y);
            ASSERT_EQ(glm::u8vec3(a), glm::u8vec3(b)) << "pixel " << x << ", " << y;
        }
    engine::ScopedLogCapture log;
    // One row too far: 241 + 720 = 961 in a viewport 960 high. The read gives an empty image
    // instead of a smaller one.
    EXPECT_TRUE(Renderer().ReadPixelsRgba(0, 241, 540, 720).Empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not inside the 540 x 960 viewport"));
}

TEST_F(OffscreenScene, ARectangleOutsideTheViewportReadsAsNothingWithAnError) {
    Renderer().Draw(Scene());
    // Created after the draw, so the captured log holds just what the refused read says.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Renderer().ReadPixels(0, 241, 540, 720).Empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not inside the 540 x 960 viewport"));
}

TEST_F(OffscreenScene, ABrokenMeshIsRefusedWithItsProblem) {
    engine::MeshData broken = engine::Primitives::Box({1, 1, 1});
    // Adds three indices, a whole triangle, so the count stays a multiple of three and the index
    // past the last vertex is the fault to be found.
    broken.indices.push_back(999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    engine::ScopedLogCapture log;
    EXPECT_EQ(Renderer().RegisterMesh(broken), engine::kNoMesh);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "index 999"));
}

// Counts pixels along a row that are neither of two colours: the blend that
// multisampling leaves on slanted edges (on most rows, not all: an edge can
// pass between a pixel's samples).
int MixedPixels(const Image& image, int row, glm::vec3 a, glm::vec3 b) {
    int mixed = 0;
    for (int x = 0; x < image.Width(); ++x) {
        const glm::vec3 c(image.At(x, row));
        // Distance is taken in RGB space. Against black and white, a grey of 128 is about 220 from
        // both and counts; a grey of 10 is only 17 from black and does not, which leaves room for
        // small rounding.
        if (glm::length(c - a) > 25.0f && glm::length(c - b) > 25.0f) {
            ++mixed;
        }
    }
    return mixed;
}

TEST_F(OffscreenScene, MultisamplingSmoothsEdgesWhereTheDriverHasIt) {
    RenderFrame frame;
    frame.camera = Camera::LookingAlongZ({0.0f, 0.0f, -4.0f}, 60.0f, {0, 0, 540, 960});
    frame.clearColour = {0, 0, 0, 1};
    // Unlit white on black has no shading of its own, so any grey must come from partly covered
    // pixels. The turn of 30 degrees slants all four edges of the front face.
    frame.AddMesh(box_, Material::Unlit({1, 1, 1, 1}),
                  glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, kBoard}), glm::radians(30.0f), {0, 0, 1}));
    for (const int samples : {0, 4}) {
        std::string error;
        std::unique_ptr<GlesRenderer> renderer = GlesRenderer::Create(platform_->Window(), samples, error);
        ASSERT_NE(renderer, nullptr) << error;
        const engine::MeshId box = renderer->RegisterMesh(engine::Primitives::Box({0.6f, 0.6f, 0.6f}));
        // Mesh ids belong to the renderer that gave them out, so the frame must point to this
        // renderer's box and not to the fixture's.
        frame.meshes[0].mesh = box;
        renderer->Draw(frame);
        const Image image = renderer->ReadPixels(0, 0, 540, 960);
        int mixed = 0;
        // The box sits in the middle of the view, so the rows around 480 cross its slanted edges.
        // Summing over 160 rows makes up for rows where no pixel is mixed.
        for (int row = 400; row < 560; ++row) {
            mixed += MixedPixels(image, row, {0, 0, 0}, {255, 255, 255});
        }
        if (samples == 0) {
            EXPECT_EQ(renderer->Samples(), 0);
            EXPECT_EQ(mixed, 0);
        } else if (renderer->Samples() > 1) {
            EXPECT_GT(mixed, 0);
        }
    }
}

TEST_F(OffscreenScene, SavesAScreenshotOfTheTestScene) {
    RenderFrame frame = Scene();
    // Shadows fall on the board where the light goes, from each object's
    // height above it.
    const glm::vec3 light = frame.light.direction / frame.light.direction.z;
    // Dividing the light by its z makes it travel one unit of depth per step, so multiplying by
    // the distance to the board lands exactly on it. A box 0.3 in front shifts its shadow by
    // (-0.09, -0.15).
    const auto shadowOf = [&](glm::vec3 centre) { return centre + light * (kBoard - centre.z); };
    for (int i = 0; i < 3; ++i) {
        frame.shadows.push_back({shadowOf(kBoxCentres[i]), {0.9f, 0.9f}, 0.55f});
    }
    for (int i = 0; i < 20; ++i) {
        // Spheres of radius 0.15 spaced 0.3 apart touch their neighbours and rest on the board.
        const glm::vec3 node(-1.5f + 0.3f * i, -1.0f, kBoard - 0.15f);
        frame.AddMesh(sphere_, Material::Lit({0.35f, 0.8f, 0.3f, 1.0f}, 0.5f), glm::translate(glm::mat4(1.0f), node));
        frame.shadows.push_back({shadowOf(node), {0.4f, 0.4f}, 0.45f});
    }
    frame.canvas.push_back({engine::kNoTexture, {0, 720, 540, 240}, {0, 0, 1, 1}, {0.1f, 0.1f, 0.15f, 0.85f}});
    frame.canvas.push_back({engine::kNoTexture, {20, 20, 200, 60}, {0, 0, 1, 1}, {1, 1, 1, 0.6f}});
    const Image image = DrawAndRead(frame);
    // The picture is kept for a person to look at, in the build folder only.
    const char* buildDir = std::getenv("ZORBLY_BUILD_DIR");
    // Without the variable the test still draws and reads the scene, and ends here without writing
    // a file.
    if (buildDir == nullptr) return;
    const std::filesystem::path folder = std::filesystem::path(buildDir) / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(engine::PngCodec::WriteFile((folder / "render-test-scene.png").string(), image, error)) << error;
}

}  // namespace

// The warm-up draws its pieces before the frames that follow, and not one
// pixel of them shows: neither in a frame of the board nor in one of canvas
// alone, which leaves depth uncleared; nor when the frame is read back after
// its swap, which draws it again from what was uploaded for it.
TEST_F(OffscreenScene, WarmingUpDrawsNothingThatShows) {
    RenderFrame canvasOnly;
    // The camera is needed even without meshes, because it carries the viewport that is drawn and
    // read back.
    canvasOnly.camera = Scene().camera;
    canvasOnly.clearColour = {0.5f, 0.2f, 0.1f, 1.0f};
    engine::CanvasQuad quad;
    quad.rect = {10.0f, 20.0f, 200.0f, 100.0f};
    quad.colour = {0.1f, 0.9f, 0.3f, 0.8f};
    canvasOnly.canvas.push_back(quad);
    RenderFrame board = Scene();
    for (RenderFrame* frame : {&canvasOnly, &board}) {
        const RenderFrame& shown = *frame;
        const engine::Viewport& viewport = shown.camera.viewport;
        // The reference picture and its draw call count are taken before the warm-up starts, from
        // the very frame that is repeated during it.
        const Image before = DrawAndRead(shown);
        const int calls = Renderer().LastFrameStats().drawCalls;
        Renderer().StartWarmUp();
        std::size_t left = Renderer().WarmUpLeft();
        // Without pieces the loop below would not run and the test would pass without checking
        // anything. It also requires the second frame's warm-up to have pieces again.
        ASSERT_GT(left, 0u);
        while (left > 0) {
            Renderer().Draw(shown);
            // Each draw must finish exactly one piece; left is lowered here, and this also ends
            // the loop. The warm-up's own drawing must not show up in the frame's draw call count.
            EXPECT_EQ(Renderer().WarmUpLeft(), --left);
            EXPECT_EQ(Renderer().LastFrameStats().drawCalls, calls);
            platform_->Window().Swap();
            const Image after = Renderer().ReadPixels(0, 0, viewport.width, viewport.height);
            // Comparing inside ASSERT_TRUE keeps a failure from printing whole pixel buffers.
            ASSERT_TRUE(after.Pixels() == before.Pixels()) << left << " pieces left";
        }
    }
}

// A frame that differs from the last in a few places redraws only their
// tiles, and the picture is the one drawing it whole gives: moved, faded,
// recoloured and retextured things alike, in a few places or scattered over
// many. A back buffer that lost what the renderer drew into it is found
// out, and the frame drawn whole.
TEST_F(OffscreenScene, AFrameRedrawsOnlyWhatChangedAndShowsWhatAWholeFrameShows) {
    Image stripes(2, 2, engine::PixelFormat::Rgba8);
    stripes.Fill({255, 255, 255, 255});
    stripes.Set(0, 0, {255, 0, 0, 255});
    const engine::TextureId texture = Renderer().RegisterTexture(stripes);
    RenderFrame before = Scene();
    before.shadows.push_back({{-1.2f, -2.0f, kBoard}, {1.0f, 1.0f}, 0.6f});
    before.shadows.push_back({{1.2f, -2.0f, kBoard}, {1.0f, 1.0f}, 0.6f});
    before.canvas.push_back({engine::kNoTexture, {20, 20, 120, 40}, {0, 0, 1, 1}, {0.2f, 0.2f, 0.8f, 0.7f}});
    before.canvas.push_back({texture, {380, 860, 100, 60}});
    RenderFrame after;
    after.CopyFrom(before);
    // Mesh 2 is the middle box. The tiles it left and those it now covers both need redrawing.
    after.meshes[2].model = glm::translate(glm::mat4(1.0f), kBoxCentres[1] + glm::vec3(0.0f, -1.5f, 0.0f));
    after.shadows[1].opacity = 0.2f;
    after.canvas[0].colour = {0.9f, 0.2f, 0.1f, 0.7f};
    Image yellow(1, 1, engine::PixelFormat::Rgb8);
    yellow.Fill({255, 255, 0, 255});
    RenderFrame nudged;
    nudged.CopyFrom(before);
    // The quad is 120 by 40, so old and new place together cover 123 by 40 = 4920 pixels. That
    // fits under the limit of area / 50 = 10368 checked later, even with tiles only partly
    // covered.
    nudged.canvas[0].rect.x += 3.0f;
    RenderFrame speckled;
    speckled.CopyFrom(before);
    for (int i = 0; i < 9; ++i) {
        // The nine specks run diagonally from (30, 51) to (470, 799). One rectangle around them
        // all would hold about 343000 pixels, far over the limit of area / 4 = 129600, so only
        // separate tiles can pass.
        const float at = 30.0f + 55.0f * static_cast<float>(i);
        speckled.canvas.push_back({engine::kNoTexture, {at, at * 1.7f, 12, 12}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}});
    }

    const engine::Viewport& viewport = before.camera.viewport;
    const std::int64_t area = static_cast<std::int64_t>(viewport.width) * viewport.height;
    // Read before the swap and above the bottom row, which holds the frame's
    // mark: what the drawing left, nothing drawn again for the reading.
    const auto read = [&] { return Renderer().ReadPixels(0, 1, viewport.width, viewport.height - 1); };
    const auto wholeOf = [&](const RenderFrame& frame) {
        // Forgetting the last picture forces a full redraw, which gives the reference image. The
        // call also leaves this frame as the one the next draw is compared with.
        Renderer().ForgetPicture();
        Renderer().Draw(frame);
        EXPECT_EQ(Renderer().LastFrameStats().redrawnPixels, area);
        Image image = read();
        platform_->Window().Swap();
        return image;
    };

    // The texture's content is not part of a frame, so it must be set before each draw to match
    // the picture expected: stripes go with before, yellow with after.
    Renderer().UpdateTexture(texture, stripes);
    const Image wholeBefore = wholeOf(before);
    Renderer().UpdateTexture(texture, yellow);
    const Image wholeAfter = wholeOf(after);

    Renderer().UpdateTexture(texture, stripes);
    // Called for its effect alone: it makes before the last picture, so the next draw has a known
    // starting point.
    wholeOf(before);
    // The quad using this texture is the same in both frames. It is redrawn only if the renderer
    // counts a changed texture as a change.
    Renderer().UpdateTexture(texture, yellow);
    Renderer().Draw(after);
    const std::int64_t redrawn = Renderer().LastFrameStats().redrawnPixels;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, area / 4);
    EXPECT_TRUE(read().Pixels() == wholeAfter.Pixels());
    platform_->Window().Swap();

    // Back again, partly: then the back buffer is lost.
    Renderer().UpdateTexture(texture, stripes);
    Renderer().Draw(before);
    EXPECT_LT(Renderer().LastFrameStats().redrawnPixels, area / 4);
    EXPECT_TRUE(read().Pixels() == wholeBefore.Pixels());
    platform_->Window().Swap();
    Renderer().Draw(nudged);
    EXPECT_LT(Renderer().LastFrameStats().redrawnPixels, area / 50);
    const Image partlyNudged = read();
    platform_->Window().Swap();
    // The partial picture was read and swapped first, because wholeOf draws over it.
    EXPECT_TRUE(partlyNudged.Pixels() == wholeOf(nudged).Pixels());
    Renderer().Draw(before);
    platform_->Window().Swap();
    Renderer().Draw(speckled);
    EXPECT_LT(Renderer().LastFrameStats().redrawnPixels, area / 4);
    const Image partlySpeckled = read();
    platform_->Window().Swap();
    EXPECT_TRUE(partlySpeckled.Pixels() == wholeOf(speckled).Pixels());
    Renderer().Draw(before);
    platform_->Window().Swap();
    // Plain GL calls paint over the back buffer without telling the renderer, whose record still
    // says that before is on show. The next draw must notice and cover the full area, or magenta
    // would remain outside the changed tiles.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Renderer().UpdateTexture(texture, yellow);
    Renderer().Draw(after);
    EXPECT_EQ(Renderer().LastFrameStats().redrawnPixels, area);
    EXPECT_TRUE(read().Pixels() == wholeAfter.Pixels());
    platform_->Window().Swap();
    Renderer().ReleaseTexture(texture);
}
