#include "services/CapturedTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/base/Background.h"
#include "services/ScreenSource.h"

namespace {

// The read pixels (bottom row first) top row first, without their alpha.
engine::Image RgbOf(const engine::Image& rgba) {
    engine::Image rgb(rgba.Width(), rgba.Height(), engine::PixelFormat::Rgb8);
    for (int y = 0; y < rgba.Height() && rgba.Width() > 0; ++y) {
        const std::uint8_t* source = rgba.Row(rgba.Height() - 1 - y);
        std::uint8_t* target = rgb.Row(y);
        // Whole pixels are copied, each alpha overwritten by the next pixel:
        // one load and one store per pixel.
        for (int x = 0; x + 1 < rgba.Width(); ++x) {
            std::memcpy(target, source, 4);
            source += 4;
            target += 3;
        }
        std::memcpy(target, source, 3);
    }
    return rgb;
}

// The read pixels (bottom row first) top row first at half the size each
// way (at least one pixel), each pixel the rounded average of the 2 x 2 it
// covers, as a mipmap's first level; opaque.
engine::Image HalfOf(const engine::Image& rgba) {
    const int width = std::max(1, rgba.Width() / 2);
    const int height = std::max(1, rgba.Height() / 2);
    const int top = rgba.Height() - 1;
    engine::Image half(width, height, engine::PixelFormat::Rgba8);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* upper = rgba.Row(top - std::min(2 * y, top));
        const std::uint8_t* lower = rgba.Row(top - std::min(2 * y + 1, top));
        std::uint8_t* target = half.Row(y);
        for (int x = 0; x < width; ++x, target += 4) {
            const int left = 4 * std::min(2 * x, rgba.Width() - 1);
            const int right = 4 * std::min(2 * x + 1, rgba.Width() - 1);
            for (int c = 0; c < 3; ++c) {
                const int sum = upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c];
                target[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
            target[3] = 255;
        }
    }
    return half;
}

template <class T>
std::shared_future<T> Ready(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future().share();
}

}  // namespace

std::shared_ptr<CapturedTexture> CapturedTexture::Make(engine::Image read,
                                                       const std::shared_ptr<ScreenSource>& screen) {
    return std::make_shared<CapturedTexture>(std::move(read), screen);
}

CapturedTexture::CapturedTexture(engine::Image read, std::weak_ptr<ScreenSource> screen)
    : width_(read.Width()), height_(read.Height()), screen_(std::move(screen)) {
    if (read.Empty()) {
        rgb_ = Ready<SharedImage>(std::make_shared<const engine::Image>());
        return;
    }
    // Each task lets go of the read pixels when it is done with them.
    auto source = std::make_shared<const engine::Image>(std::move(read));
    if (!screen_.expired()) {
        shown_ = engine::RunInBackground([pixels = source]() mutable {
                     const SharedImage mine = std::move(pixels);
                     return HalfOf(*mine);
                 }).share();
    }
    rgb_ = engine::RunInBackground([pixels = std::move(source)]() mutable {
               const SharedImage mine = std::move(pixels);
               return std::make_shared<const engine::Image>(RgbOf(*mine));
           }).share();
}

CapturedTexture::~CapturedTexture() { Release(); }

engine::TextureId CapturedTexture::Texture() const {
    if (TexturePending() && engine::ResultAtHand(shown_)) {
        made_ = true;
        if (const std::shared_ptr<ScreenSource> screen = screen_.lock()) texture_ = screen->RegisterTexture(shown_.get());
    }
    return texture_;
}

bool CapturedTexture::TexturePending() const { return !made_ && !released_ && shown_.valid(); }

void CapturedTexture::Release() {
    released_ = true;
    if (texture_ == engine::kNoTexture) return;
    if (const std::shared_ptr<ScreenSource> screen = screen_.lock()) screen->ReleaseTexture(texture_);
    texture_ = engine::kNoTexture;
}
