/*
 * Keeps one texture in step with the label's settings and places it as a single quad. The setters
 * only store values; Refresh compares them with what the texture shows when the label is drawn or
 * prepared, and must run before the texture's size is used for placement.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/TextTextureStore.h"

namespace engine {

Text::~Text() { ReleaseTexture(); }

void Text::ReleaseTexture() {
    // A store that is gone has already released its textures, so then only the fields are cleared.
    if (auto store = store_.lock()) store->Release(texture_);
    texture_ = kNoTexture;
    textureSize_ = glm::ivec2(0);
    shown_.reset();
}

void Text::Refresh(const std::shared_ptr<TextTextureStore>& store, int pixelSize, int wrapWidth) {
    // A new store may sit at the old one's address, so the pointer alone does not prove it is the
    // same one.
    if (storeUsed_ != store.get() || store_.expired()) {
        // Drawn through another store than before: the old texture is not ours to reuse.
        ReleaseTexture();
        storeUsed_ = store.get();
        store_ = store;
    }
    // Compared field by field: building a Shown would copy the strings every frame.
    if (shown_ && shown_->text == text_ && shown_->font == font_ && shown_->pixelSize == pixelSize &&
        shown_->wrapWidth == wrapWidth && shown_->align == align_)
        return;
    TextStyle style;
    style.fontPath = font_;
    style.pixelSize = pixelSize;
    style.wrapWidth = wrapWidth;
    style.align = align_;
    const TextTextureStore::Made made = store->Rasterize(texture_, text_, style);
    texture_ = made.texture;
    textureSize_ = made.size;
    // A failed rasterisation is remembered too, so it is not retried every frame.
    shown_ = Shown{text_, font_, pixelSize, wrapWidth, align_};
}

int Text::PixelSize(float scale) const { return std::max(1, static_cast<int>(std::lround(fontSize_ * scale))); }

void Text::Prepare(CanvasPainter& painter) {
    // Zero is also the wrap width AppendQuads passes for such a label, so a first drawing at the
    // same scale finds a match.
    if (!wrap_) Refresh(painter.Texts(), PixelSize(painter.ScaleFactor()), 0);
}

void Text::AppendQuads(CanvasPainter& painter, const LayoutFrame& frame, float groupAlpha) {
    const float scale = painter.ScaleFactor();
    // Taken from the unscaled layout rectangle, so scaling the element does not change the wrap
    // width.
    const int wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::lround(frame.rect.size.x * scale))) : 0;
    Refresh(painter.Texts(), PixelSize(scale), wrapWidth);
    if (texture_ == kNoTexture) return;

    // Back to canvas units: 96 pixels at a scale factor of 2 cover 48 units.
    const glm::vec2 size = glm::vec2(textureSize_) / scale;
    const CanvasRect& area = frame.rect;
    glm::vec2 at = area.min;
    switch (align_) {
        // Starting at the lower-left corner, Left and Bottom add nothing. Text wider than the area
        // makes the centre offset negative and overflows equally on both sides.
        case TextAlign::Left: break;
        case TextAlign::Centre: at.x += (area.size.x - size.x) * 0.5f; break;
        case TextAlign::Right: at.x += area.size.x - size.x; break;
    }
    switch (verticalAlign_) {
        case VerticalAlign::Top: at.y += area.size.y - size.y; break;
        case VerticalAlign::Middle: at.y += (area.size.y - size.y) * 0.5f; break;
        case VerticalAlign::Bottom: break;
    }
    painter.AddQuad(frame, {at, size}, texture_, {0.0f, 0.0f, 1.0f, 1.0f}, DrawColor(groupAlpha),
                    true);
}

}  // namespace engine
