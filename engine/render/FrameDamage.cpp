/*
 * Works out which window pixels each item of a frame covers and uses that to limit redrawing. Mark
 * compares the shown frame with the next and marks the places of differing or retextured items on
 * the grid; KeepTouching then picks out the items that lie over damaged tiles. Both build a Placer
 * from the camera, the viewport and the grid's size, so the grid must be reset to the drawable
 * size first. Until SetMeshBox has supplied a mesh's box, a changed instance of it forces a whole
 * redraw.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/QuadCorners.h"

namespace engine {

// Pixels added around every item: rasterising rounds to pixel centres, and
// a changed item's edge may blend into the next pixel.
constexpr int kMargin = 2;

// Gives each kind of item one of three outcomes: a rectangle within the viewport, an empty one
// when it covers nothing, or nullopt when its place is unknown. Callers must keep the last two
// apart, since an empty item can be skipped and an unknown one cannot. It holds a reference to the
// FrameDamage and must not outlive it.
class FrameDamage::Placer {
public:
    // The viewport's y counts down from the window's top, while PixelRect counts up from the
    // bottom: with 960 drawable rows, y 100 and height 800 put the viewport's bottom at 960 - 900
    // = 60.
    Placer(const FrameDamage& damage, const Camera& camera, const Viewport& viewport, glm::ivec2 drawable)
        : damage_(damage),
          viewProjection_(camera.projection * camera.view),
          viewport_(viewport),
          bottom_(drawable.y - (viewport.y + viewport.height)),
          axes_(QuadCorners::AxesOf(camera)) {}

    std::optional<PixelRect> Of(const MeshDraw& draw) const {
        if (draw.mesh == kNoMesh) return PixelRect{};
        // An id past the end or in a gap of boxes_ has no box; returning an empty rectangle for it
        // would lose the mesh's change.
        if (draw.mesh >= damage_.boxes_.size() || !damage_.boxes_[draw.mesh].known) return std::nullopt;
        const Box& box = damage_.boxes_[draw.mesh];
        glm::vec3 corners[8];
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 is max x, min y,
            // max z. Together the eight corners bound the box however the model matrix turns it.
            const glm::vec3 local((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                  (i & 4) ? box.max.z : box.min.z);
            corners[i] = glm::vec3(draw.model * glm::vec4(local, 1.0f));
        }
        return Project(corners, 8);
    }
    std::optional<PixelRect> Of(const BlobShadow& shadow) const {
        glm::vec3 corners[4];
        return QuadCorners::OfShadow(shadow, corners) ? Project(corners, 4) : PixelRect{};
    }
    std::optional<PixelRect> Of(const WorldSprite& sprite) const {
        glm::vec3 corners[4];
        QuadCorners::OfSprite(sprite, axes_, corners);
        return Project(corners, 4);
    }
    std::optional<PixelRect> Of(const CanvasQuad& quad) const {
        // Canvas rectangles are in viewport pixels from its top-left corner.
        const float left = static_cast<float>(viewport_.x) + quad.rect.x;
        // Flips y, which runs downward in rect: with the viewport's bottom at 60 and its height
        // 800, a quad at y 10 that is 40 high spans 810 to 850.
        const float top = static_cast<float>(bottom_ + viewport_.height) - quad.rect.y;
        return Around(left, top - quad.rect.w, left + quad.rect.z, top);
    }

private:
    std::optional<PixelRect> Project(const glm::vec3* corners, int count) const {
        glm::vec2 low(INFINITY), high(-INFINITY);
        for (int i = 0; i < count; ++i) {
            const glm::vec4 clip = viewProjection_ * glm::vec4(corners[i], 1.0f);
            // At or behind the eye, dividing by w would blow up or mirror the point, and the
            // corners would no longer bound the item.
            if (clip.w <= 1e-4f) return std::nullopt;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
        const glm::vec2 origin(static_cast<float>(viewport_.x), static_cast<float>(bottom_));
        const glm::vec2 size(static_cast<float>(viewport_.width), static_cast<float>(viewport_.height));
        // The viewport spans -1 to 1 here. Clamping at 2 keeps far-off corners small enough for
        // the int conversion in Around, yet still outside the picture: -2 lands half a viewport
        // before its left or bottom edge.
        low = origin + (glm::clamp(low, -2.0f, 2.0f) * 0.5f + 0.5f) * size;
        high = origin + (glm::clamp(high, -2.0f, 2.0f) * 0.5f + 0.5f) * size;
        return Around(low.x, low.y, high.x, high.y);
    }
    std::optional<PixelRect> Around(float x0, float y0, float x1, float y1) const {
        // Only the viewport is drawn into.
        const int left = viewport_.x, bottom = bottom_;
        const int right = left + viewport_.width, top = bottom + viewport_.height;
        // Rounds outward before adding the margin: 100.4 to 120.2 becomes 98 to 123.
        PixelRect rect{std::max(static_cast<int>(std::floor(x0)) - kMargin, left),
                       std::max(static_cast<int>(std::floor(y0)) - kMargin, bottom),
                       std::min(static_cast<int>(std::ceil(x1)) + kMargin, right),
                       std::min(static_cast<int>(std::ceil(y1)) + kMargin, top)};
        // Reduced to the all-zero rectangle, because an empty one elsewhere can still hit a tile:
        // x0 = x1 = 40 would round out to column 1 in DamageGrid.
        return rect.Empty() ? PixelRect{} : rect;
    }

    const FrameDamage& damage_;
    glm::mat4 viewProjection_;
    Viewport viewport_;
    int bottom_;
    QuadCorners::SpriteAxes axes_;
};

namespace {

// Marks the places of the items in which two lists differ; false when one
// of them cannot be placed.
template <typename Item>
bool MarkChanged(const std::vector<Item>& shown, const std::vector<Item>& next, const FrameDamage::Placer& placer,
                 DamageGrid& grid) {
    const auto mark = [&](const Item& item) {
        const std::optional<PixelRect> rect = placer.Of(item);
        if (!rect) return false;
        grid.Mark(*rect);
        return true;
    };
    if (shown.size() == next.size()) {
        for (std::size_t i = 0; i < next.size(); ++i) {
            // The old place is marked to erase the item, the new one to draw it.
            if (!(shown[i] == next[i]) && (!mark(shown[i]) || !mark(next[i]))) return false;
        }
        return true;
    }
    // One inserted or removed item shifts all later indices, so equal items are matched from both
    // ends. From A B C D to A C D, front is 1 and back is 2, and only B is marked.
    const std::size_t common = std::min(shown.size(), next.size());
    std::size_t front = 0;
    while (front < common && shown[front] == next[front]) ++front;
    // The limit common - front keeps the two ends from sharing an item: from A A to A, front is 1,
    // back stays 0 and the second A is marked.
    std::size_t back = 0;
    while (back < common - front && shown[shown.size() - 1 - back] == next[next.size() - 1 - back]) ++back;
    for (std::size_t i = front; i < shown.size() - back; ++i) {
        if (!mark(shown[i])) return false;
    }
    for (std::size_t i = front; i < next.size() - back; ++i) {
        if (!mark(next[i])) return false;
    }
    return true;
}

// Needs only the next frame's items: one that moved or left has had its old place marked by
// MarkChanged.
template <typename Item>
void MarkRetextured(const std::vector<Item>& items, std::span<const TextureId> changed,
                    const FrameDamage::Placer& placer, DamageGrid& grid) {
    for (const Item& item : items) {
        if (item.texture == kNoTexture || std::find(changed.begin(), changed.end(), item.texture) == changed.end())
            continue;
        if (const std::optional<PixelRect> rect = placer.Of(item)) grid.Mark(*rect);
    }
}

template <typename Item>
void KeepItems(const std::vector<Item>& items, const FrameDamage::Placer& placer, const DamageGrid& grid,
               std::vector<Item>& kept) {
    kept.clear();
    for (const Item& item : items) {
        const std::optional<PixelRect> rect = placer.Of(item);
        // An item without a known place is kept, since it may cover damaged tiles. List order is
        // preserved.
        if (!rect || grid.Touches(*rect)) kept.push_back(item);
    }
}

}  // namespace

// Grows boxes_ to reach the id and leaves the ids it skips unknown: registering mesh 5 first
// leaves 0 to 4 with known false. A second call for a mesh replaces its box.
void FrameDamage::SetMeshBox(MeshId mesh, glm::vec3 min, glm::vec3 max) {
    if (mesh == kNoMesh) return;
    if (boxes_.size() <= mesh) boxes_.resize(mesh + 1);
    boxes_[mesh] = {min, max, true};
}

bool FrameDamage::Mark(const RenderFrame& shown, const RenderFrame& next, std::span<const TextureId> changedTextures,
                       const Viewport& viewport, DamageGrid& grid) const {
    // A change in these can alter pixels far from any changed item, so item rectangles would not
    // cover it.
    if (!(shown.camera == next.camera) || !(shown.light == next.light) || shown.clearColour != next.clearColour ||
        shown.barColour != next.barColour) {
        return false;
    }
    // The cameras are equal by now, so one placer serves both frames.
    const Placer placer(*this, next.camera, viewport, grid.Size());
    // The first failure stops the comparison with some marks already on the grid, so after false
    // the grid does not describe the damage.
    if (!MarkChanged(shown.meshes, next.meshes, placer, grid) || !MarkChanged(shown.shadows, next.shadows, placer, grid) ||
        !MarkChanged(shown.sprites, next.sprites, placer, grid) || !MarkChanged(shown.canvas, next.canvas, placer, grid)) {
        return false;
    }
    MarkRetextured(next.sprites, changedTextures, placer, grid);
    MarkRetextured(next.canvas, changedTextures, placer, grid);
    return true;
}

// kept must not be the same object as frame, because its lists are cleared before they are filled.
// When the redraw uses CoverWith's rectangles, call that first: it damages further tiles, and the
// items over them are needed too.
void FrameDamage::KeepTouching(const RenderFrame& frame, const Viewport& viewport, const DamageGrid& grid,
                               RenderFrame& kept) const {
    kept.camera = frame.camera;
    kept.light = frame.light;
    kept.clearColour = frame.clearColour;
    kept.barColour = frame.barColour;
    const Placer placer(*this, frame.camera, viewport, grid.Size());
    KeepItems(frame.meshes, placer, grid, kept.meshes);
    KeepItems(frame.shadows, placer, grid, kept.shadows);
    KeepItems(frame.sprites, placer, grid, kept.sprites);
    KeepItems(frame.canvas, placer, grid, kept.canvas);
}

}  // namespace engine
