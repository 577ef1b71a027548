#include "services/CapturedTexture.h"

#include <utility>

#include "services/ScreenSource.h"

std::shared_ptr<CapturedTexture> CapturedTexture::Make(engine::Image image,
                                                       const std::shared_ptr<ScreenSource>& screen) {
    return std::make_shared<CapturedTexture>(std::make_shared<const engine::Image>(std::move(image)),
                                             engine::kNoTexture, screen);
}

engine::TextureId CapturedTexture::Texture() const {
    // Made when first shown rather than in the game-over frame: uploading a
    // board-sized image costs software drawing more than the rest of the frame.
    if (!asked_ && !released_ && texture_ == engine::kNoTexture) {
        asked_ = true;
        if (const std::shared_ptr<ScreenSource> screen = screen_.lock(); screen && !image_->Empty())
            texture_ = screen->RegisterTexture(*image_);
    }
    return texture_;
}

CapturedTexture::CapturedTexture(std::shared_ptr<const engine::Image> image, engine::TextureId texture,
                                 std::weak_ptr<ScreenSource> screen)
    : image_(std::move(image)), texture_(texture), screen_(std::move(screen)) {}

CapturedTexture::~CapturedTexture() { Release(); }

void CapturedTexture::Release() {
    released_ = true;
    if (texture_ == engine::kNoTexture) return;
    if (const std::shared_ptr<ScreenSource> screen = screen_.lock()) screen->ReleaseTexture(texture_);
    texture_ = engine::kNoTexture;
}
