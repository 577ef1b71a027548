/*
 * Lists the textures it registers so that each is released once: by Release, which takes it off
 * the list, or by the destructor for those left.
 */
#include "engine/ui/TextTextureStore.h"

#include <algorithm>

#include "engine/platform/Renderer.h"

namespace engine {

TextTextureStore::~TextTextureStore() {
    for (TextureId texture : held_) renderer_.ReleaseTexture(texture);
}

TextTextureStore::Made TextTextureStore::Rasterize(TextureId texture, std::string_view utf8, TextStyle style) {
    Image image;
    if (fonts_ && !utf8.empty()) {
        style.colour = {255, 255, 255, 255};
        image = fonts_->Rasterize(utf8, style);
        ++rasterizations_;
    }
    if (image.Empty()) {
        Release(texture);
        return {};
    }
    if (texture != kNoTexture) {
        // The id stays while the size may change, so callers must take both from the result.
        renderer_.UpdateTexture(texture, image);
        return {texture, {image.Width(), image.Height()}};
    }
    const TextureId made = renderer_.RegisterUnscaledTexture(image);
    if (made == kNoTexture) return {};
    held_.push_back(made);
    return {made, {image.Width(), image.Height()}};
}

void TextTextureStore::Release(TextureId texture) {
    const auto found = std::find(held_.begin(), held_.end(), texture);
    // An id not held, such as kNoTexture, is ignored.
    if (found == held_.end()) return;
    held_.erase(found);
    renderer_.ReleaseTexture(texture);
}

}  // namespace engine
