#include "app/session/GameView.h"

#include "app/session/GameSession.h"
#include "content/Looks.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

namespace {

// The board with its walls spans X -2.9..2.9 and Y -3.5..5.3; with a small
// margin it is 9 units tall, fitted to the top three quarters of a portrait
// viewport, or to the whole height of a landscape one.
constexpr float kBoardCentreY = 0.9f;
constexpr float kBoardViewHeight = 9.0f;
constexpr float kEyeDistance = 14.0f;
constexpr float kGroundZ = 5.93f;

}  // namespace

engine::Camera GameView::BoardCamera(const engine::Viewport& viewport) {
    const bool landscape = viewport.Landscape();
    const float viewHeight = landscape ? kBoardViewHeight : kBoardViewHeight / 0.75f;
    // In portrait the board's middle sits an eighth of the view above the
    // viewport's middle; in landscape it is the viewport's middle.
    const float centreY = landscape ? kBoardCentreY : kBoardCentreY - viewHeight * 0.125f;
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
    const Levels level = manager ? ShownLevel(*manager) : Levels::Main;
    // With no level loaded (the menus) the frame is cleared in the screens'
    // backdrop colour, which spares the menu windows a full-screen layer.
    frame_.clearColour = level != Levels::Main ? Looks::Surroundings(ToString(level)) : Widgets::Colours::kBackdrop;
    frame_.barColour = glm::vec4(0.02f, 0.03f, 0.03f, 1.0f);
    if (!manager || level == manager->activeLevel) scene_.Collect(session_.Engine(), frame_);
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

Levels GameView::ShownLevel(const GameManager& manager) {
    UIFramework::UIFrame* frame = manager.Frame().Get();
    const UIFramework::WindowUILayer* windows = frame ? frame->WindowLayer() : nullptr;
    const UIFramework::IWindowController* current = windows ? windows->CurrentWindow() : nullptr;
    const engine::CanvasGroup* fade = nullptr;
    if (current && current->ScreenId() == UIFramework::ScreenId::LoadingWIndow)
        fade = current->ScreenObject().GetComponent<engine::CanvasGroup>();
    const bool covered = fade && fade->Alpha() >= 1.0f;
    // The frame switches taps off while a window transition runs: the window
    // going and the loading window coming are see-through then.
    engine::Canvas* canvas = frame ? frame->MainCanvas() : nullptr;
    const auto* raycaster = canvas ? canvas->Owner().GetComponent<engine::GraphicRaycaster>() : nullptr;
    const bool transition = raycaster && !raycaster->Enabled();
    if (covered || !transition) shownLevel_ = manager.activeLevel;
    return shownLevel_;
}

engine::Viewport GameView::BoardRect(const engine::Viewport& viewport) {
    const int height = viewport.height;
    const int threeQuarters = static_cast<int>(static_cast<float>(height) * 0.75f);
    if (viewport.Landscape()) return {(viewport.width - threeQuarters) / 2, 0, threeQuarters, height};
    return {0, 0, viewport.width, threeQuarters};
}

engine::Image GameView::ReadBoard() {
    const engine::Viewport board = BoardRect(viewport_);
    return renderer_.ReadPixels(board.x, viewport_.height - board.y - board.height, board.width, board.height);
}
