#include "app/session/GameView.h"

#include "app/session/GameSession.h"
#include "content/Looks.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "game/core/GameManager.h"

namespace {

// The board with its walls spans X -2.9..2.9 and Y -3.5..5.3; with a small
// margin it is 9 units tall, fitted to the top three quarters of the viewport.
constexpr float kBoardCentreY = 0.9f;
constexpr float kBoardViewHeight = 9.0f;
constexpr float kEyeDistance = 14.0f;
constexpr float kGroundZ = 5.93f;

}  // namespace

engine::Camera GameView::BoardCamera(const engine::Viewport& viewport) {
    const float viewHeight = kBoardViewHeight / 0.75f;
    // The board's middle sits an eighth of the view above the viewport's middle.
    const float centreY = kBoardCentreY - viewHeight * 0.125f;
    const float fov = glm::degrees(2.0f * std::atan(viewHeight * 0.5f / kEyeDistance));
    return engine::Camera::LookingAlongZ({0.0f, centreY, kGroundZ - kEyeDistance}, fov, viewport);
}

GameView::GameView(GameSession& session, engine::Renderer& renderer, engine::FontRasterizer* fonts)
    : session_(session), renderer_(renderer), scene_(renderer, fonts), canvas_(renderer, fonts) {}

void GameView::SetViewport(const engine::Viewport& viewport) {
    viewport_ = viewport;
    session_.SetViewport(viewport);
}

void GameView::ForgetShownFrame() {
    shown_.Forget();
    renderer_.ForgetPicture();
}

void GameView::SetWindowVisible(bool visible) {
    if (visible && !windowVisible_) ForgetShownFrame();
    windowVisible_ = visible;
}

void GameView::Draw() {
    drewLastFrame_ = false;
    // A frame that quit the game shows nothing more: the game's objects are
    // shutting down.
    if (!windowVisible_ || session_.Engine().HasQuit()) return;
    frame_.Clear();
    frame_.camera = BoardCamera(viewport_);
    GameManager* manager = GameManager::Instance();
    // With no level loaded (the menus) the frame is cleared in the screens'
    // backdrop colour, which spares the menu windows a full-screen layer.
    frame_.clearColour = manager && manager->activeLevel != Levels::Main ? Looks::Surroundings(ToString(manager->activeLevel))
                                                                        : Widgets::Colours::kBackdrop;
    frame_.barColour = glm::vec4(0.02f, 0.03f, 0.03f, 1.0f);
    scene_.Collect(session_.Engine(), frame_);
    canvas_.Collect(session_.Engine(), frame_);
    // Collecting may have rasterised texts into textures, so they are counted after.
    const std::uint64_t textureUpdates = renderer_.TextureUpdates();
    if (alwaysDraw_) {
        renderer_.ForgetPicture();
    } else if (!shown_.ShowsSomethingNew(frame_, textureUpdates)) {
        return;
    }
    renderer_.Draw(frame_);
    shown_.Remember(frame_, textureUpdates);
    drewLastFrame_ = true;
}

engine::Image GameView::ReadBoard() {
    const int height = viewport_.height;
    const int board = static_cast<int>(static_cast<float>(height) * 0.75f);
    return renderer_.ReadPixels(0, height - board, viewport_.width, board);
}
