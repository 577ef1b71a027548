#include "services/CapturedTexture.h"

#include <utility>

#include "services/ScreenSource.h"

std::shared_ptr<CapturedTexture> CapturedTexture::Make(engine::Image image,
                                                       const std::shared_ptr<ScreenSource>& screen) {
    const engine::TextureId texture =
        screen && !image.Empty() ? screen->RegisterTexture(image) : engine::kNoTexture;
    return std::make_shared<CapturedTexture>(std::make_shared<const engine::Image>(std::move(image)), texture,
                                             screen);
}

CapturedTexture::CapturedTexture(std::shared_ptr<const engine::Image> image, engine::TextureId texture,
                                 std::weak_ptr<ScreenSource> screen)
    : image_(std::move(image)), texture_(texture), screen_(std::move(screen)) {}

CapturedTexture::~CapturedTexture() { Release(); }

void CapturedTexture::Release() {
    if (texture_ == engine::kNoTexture) return;
    if (const std::shared_ptr<ScreenSource> screen = screen_.lock()) screen->ReleaseTexture(texture_);
    texture_ = engine::kNoTexture;
}
