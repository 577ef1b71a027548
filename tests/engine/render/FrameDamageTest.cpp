/*
 * Checks how two frames are compared to find the window areas that differ. Each test builds the
 * same scene, changes a copy or names changed textures, and lets FrameDamage mark a DamageGrid.
 * Mark returns false when the difference cannot be confined to some areas, and then the whole
 * frame has to be drawn. KeepTouching takes the marked grid and picks out the items needed to
 * redraw it.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::DamageGrid;
using engine::FrameDamage;
using engine::PixelRect;
using engine::RenderFrame;

constexpr engine::MeshId kCube = 1;
// Has no box set in Damage(), so its extent cannot be known.
constexpr engine::MeshId kUnknown = 2;
constexpr engine::TextureId kLabel = 5;
// A window with bars left and right of its 540 x 960 viewport.
constexpr glm::ivec2 kWindow{700, 960};
// The viewport ends at 80 + 540 = 620, which leaves a bar of 80 pixels on either side of the 700
// pixel window.
const engine::Viewport kViewport{80, 0, 540, 960};

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// Cubes standing on a board seen from above, a shadow, a sprite and two
// canvas quads, one of them a label.
RenderFrame Scene() {
    RenderFrame frame;
    frame.camera = engine::Camera::LookingAlongZ({0.0f, 0.0f, -10.0f}, 60.0f, kViewport);
    // Cube i stands at x = i - 2 in the row y = 1, so the tests can name a cube by index and find
    // it by position.
    for (int i = 0; i < 5; ++i) frame.AddMesh(kCube, engine::Material::Lit({1, 0, 0, 1}), At({i - 2.0f, 1.0f, 0.0f}));
    frame.shadows.push_back({{0.0f, -1.0f, 0.5f}, {1.0f, 1.0f}, 0.5f, {0.0f, 0.0f, -1.0f}});
    engine::WorldSprite sprite;
    sprite.centre = {2.0f, -2.0f, 0.0f};
    // The number matters to the test that reports texture 9 as changed and expects damage at this
    // sprite.
    sprite.texture = 9;
    frame.sprites.push_back(sprite);
    engine::CanvasQuad panel;
    // Canvas rectangles count y from the top, so 800 to 960 is the bottom strip of the viewport.
    panel.rect = {0.0f, 800.0f, 540.0f, 160.0f};
    frame.canvas.push_back(panel);
    engine::CanvasQuad label;
    label.texture = kLabel;
    label.rect = {20.0f, 20.0f, 100.0f, 40.0f};
    frame.canvas.push_back(label);
    return frame;
}

FrameDamage Damage() {
    FrameDamage damage;
    // Cubes reach 0.25 from their centre, which leaves gaps of 0.5 between neighbours in the row.
    damage.SetMeshBox(kCube, glm::vec3(-0.25f), glm::vec3(0.25f));
    return damage;
}

// Where an item of the scene lands in the window, GL's way up.
PixelRect Where(const RenderFrame& frame, glm::vec3 world) {
    const glm::vec3 p = frame.camera.Project(world);
    // Projected y counts down from the top and window y up from the bottom: a point projected to
    // (100, 100) lands at (180, 860). Using the window height works because the viewport fills it.
    const int x = kViewport.x + static_cast<int>(p.x), y = kWindow.y - static_cast<int>(p.y);
    return {x, y, x + 1, y + 1};
}

struct Change {
    std::string name;
    std::function<void(RenderFrame&)> apply;
    std::vector<glm::vec3> damagedAt;   // world points that must be redrawn
    // Points of items that did not change. They must lie far enough from the change for the
    // rounding to tiles not to reach them.
    std::vector<glm::vec3> untouchedAt;
    std::vector<engine::TextureId> changedTextures;
};

TEST(FrameDamage, MarksWhereAChangedItemWasAndIsAndNothingElse) {
    const FrameDamage damage = Damage();
    // The cube added in the middle shifts the later ones by one index. Comparing strictly index by
    // index would mark those as well, so the unchanged row is listed as untouched.
    const std::vector<Change> changes = {
        {"nothing", [](RenderFrame&) {}, {}, {{0, 1, 0}, {0, -1, 0.5f}, {2, -2, 0}}, {}},
        {"a cube moved",
         [](RenderFrame& f) { f.meshes[0].model = At({-2.0f, -3.0f, 0.0f}); },
         {{-2, 1, 0}, {-2, -3, 0}},
         {{0, 1, 0}, {2, 1, 0}, {0, -1, 0.5f}},
         {}},
        {"a cube recoloured", [](RenderFrame& f) { f.meshes[4].colour = {0, 1, 0, 1}; }, {{2, 1, 0}}, {{-2, 1, 0}}, {}},
        {"a cube added in the middle",
         [](RenderFrame& f) { f.meshes.insert(f.meshes.begin() + 2, f.meshes[2]); f.meshes[2].model = At({0, -3, 0}); },
         {{0, -3, 0}},
         {{-2, 1, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
         {}},
        {"the last cube gone", [](RenderFrame& f) { f.meshes.pop_back(); }, {{2, 1, 0}}, {{1, 1, 0}, {0, 1, 0}}, {}},
        {"the shadow faded", [](RenderFrame& f) { f.shadows[0].opacity = 0.2f; }, {{0, -1, 0.5f}}, {{0, 1, 0}}, {}},
        {"the sprite's texture changed", [](RenderFrame&) {}, {{2, -2, 0}}, {{0, -1, 0.5f}}, {9}},
        {"a texture nobody draws changed", [](RenderFrame&) {}, {}, {{2, -2, 0}}, {42}},
    };
    for (const Change& change : changes) {
        const RenderFrame shown = Scene();
        RenderFrame next = Scene();
        change.apply(next);
        DamageGrid grid;
        grid.Reset(kWindow);
        ASSERT_TRUE(damage.Mark(shown, next, change.changedTextures, kViewport, grid)) << change.name;
        // A row without damaged points must leave the grid entirely empty.
        EXPECT_EQ(grid.Any(), !change.damagedAt.empty()) << change.name;
        // Points are projected with the next frame's camera; these changes leave the camera alone,
        // so it also finds where an item was before.
        for (const glm::vec3& p : change.damagedAt) EXPECT_TRUE(grid.Touches(Where(next, p))) << change.name;
        for (const glm::vec3& p : change.untouchedAt) EXPECT_FALSE(grid.Touches(Where(next, p))) << change.name;
    }
}

TEST(FrameDamage, CanvasQuadsAreMarkedInsideTheViewportCountedFromItsTop) {
    const FrameDamage damage = Damage();
    const RenderFrame shown = Scene();
    RenderFrame next = Scene();
    DamageGrid grid;
    grid.Reset(kWindow);
    // Both frames are equal, so the changed texture is the sole reason for damage.
    ASSERT_TRUE(damage.Mark(shown, next, std::vector<engine::TextureId>{kLabel}, kViewport, grid));
    // The label spans x 20..120 and y 20..60 of the viewport, from its top.
    const PixelRect bounds = grid.Bounds();
    // In the window the label covers x 100 to 200 and y 900 to 940. The marked area may be larger
    // through rounding but never smaller.
    EXPECT_LE(bounds.x0, kViewport.x + 20);
    EXPECT_GE(bounds.x1, kViewport.x + 120);
    EXPECT_LE(bounds.y0, kWindow.y - 60);
    EXPECT_GE(bounds.y1, kWindow.y - 20);
    EXPECT_LT(bounds.Width(), 100 + 2 * DamageGrid::kTile + 4);
    // Nothing of it reaches into the bar left of the viewport.
    EXPECT_GE(bounds.x0, kViewport.x - DamageGrid::kTile);
}

// Camera, light and background colours affect the whole picture, while a cube at the eye or
// without a box has no usable area on screen.
TEST(FrameDamage, WholeFrameChangesAreRefused) {
    const FrameDamage damage = Damage();
    const std::vector<std::pair<std::string, std::function<void(RenderFrame&)>>> whole = {
        {"the camera moved", [](RenderFrame& f) { f.camera.view = glm::translate(f.camera.view, {0.1f, 0, 0}); }},
        {"the light turned", [](RenderFrame& f) { f.light.direction.x += 0.1f; }},
        {"the clear colour changed", [](RenderFrame& f) { f.clearColour.r = 0.5f; }},
        {"the bar colour changed", [](RenderFrame& f) { f.barColour.g = 0.5f; }},
        {"a changed cube reaches behind the eye", [](RenderFrame& f) { f.meshes[1].model = At({0, 0, -10.0f}); }},
        {"a changed mesh has no known extent", [](RenderFrame& f) { f.meshes[1].mesh = kUnknown; }},
    };
    for (const auto& [name, apply] : whole) {
        const RenderFrame shown = Scene();
        RenderFrame next = Scene();
        apply(next);
        DamageGrid grid;
        grid.Reset(kWindow);
        EXPECT_FALSE(damage.Mark(shown, next, {}, kViewport, grid)) << name;
    }
}

TEST(FrameDamage, KeepsForARedrawOnlyWhatTouchesTheDamageInItsOrder) {
    const FrameDamage damage = Damage();
    const RenderFrame frame = Scene();
    DamageGrid grid;
    grid.Reset(kWindow);
    // This is the place of cube 1, the second in the row.
    grid.Mark(Where(frame, {-1, 1, 0}));
    RenderFrame kept;
    damage.KeepTouching(frame, kViewport, grid, kept);
    ASSERT_EQ(kept.meshes.size(), 1u);
    // The full item is kept, and the camera with it, so the redraw puts it in the same place.
    EXPECT_EQ(kept.meshes[0], frame.meshes[1]);
    EXPECT_TRUE(kept.shadows.empty() && kept.sprites.empty() && kept.canvas.empty());
    EXPECT_EQ(kept.camera, frame.camera);
    grid.Mark(Where(frame, {0, 0, 0}) );  // the middle of the board, under no cube
    // The grid still holds the earlier marks. With y counted from the bottom, 10 falls in the
    // panel, which covers 0 to 160.
    grid.Mark({kViewport.x + 10, 10, kViewport.x + 11, 11});  // the panel along the bottom
    damage.KeepTouching(frame, kViewport, grid, kept);
    // The same output frame is used again, so a count of one shows that its former content was
    // replaced and not added to.
    EXPECT_EQ(kept.meshes.size(), 1u);
    ASSERT_EQ(kept.canvas.size(), 1u);
    EXPECT_EQ(kept.canvas[0], frame.canvas[0]);
}

}  // namespace
