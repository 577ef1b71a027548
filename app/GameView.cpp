/*
 * Turns the state of a session into a picture. The constructor builds the HUD as objects inside
 * the session's engine, and each Draw refreshes their texts, collects scene and canvas into frame_
 * and passes it to the renderer only when it differs from the frame last shown. The viewport set
 * here is shared with the session, and it decides both the board camera and the area that
 * ReadBoard returns.
 */
#include "app/GameView.h"

#include "app/GameFlowStandIn.h"
#include "app/GameSession.h"
#include "content/Looks.h"
#include "engine/core/Engine.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/score/ScoreManager.h"

namespace {

// The board with its walls spans X -2.9..2.9 and Y -3.5..5.3; with a small
// margin it is 9 units tall, fitted to the top three quarters of the viewport.
constexpr float kBoardCentreY = 0.9f;
constexpr float kBoardViewHeight = 9.0f;
constexpr float kEyeDistance = 14.0f;
constexpr float kGroundZ = 5.93f;

// Creates one HUD text under the canvas. The box is 1000 units wide and 1.4 times the font size
// tall, so size 64 gives 89.6. The result is a Ref, which UpdateHud tests before each use.
engine::Ref<engine::Text> Label(engine::Engine& engine, engine::SceneObject& canvas, const char* name, glm::vec2 anchor,
                                glm::vec2 position, float size, engine::TextAlign align, glm::vec4 colour) {
    engine::SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    object.AddComponent<engine::RectTransform>().Place(anchor, {1000.0f, size * 1.4f}, position);
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(align);
    text.SetColor(colour);
    return text.RefAs<engine::Text>();
}

}  // namespace

// Works back from the board's height to a camera. 9 units in three quarters of the view make the
// whole view 12 units tall, centred at Y 0.9 - 1.5 = -0.6, so it spans -6.6 to 5.4 at the ground
// plane. The top 9 units, -3.6 to 5.4, then hold the board, and the rest is left for the HUD.
engine::Camera GameView::BoardCamera(const engine::Viewport& viewport) {
    const float viewHeight = kBoardViewHeight / 0.75f;
    // The board's middle sits an eighth of the view above the viewport's middle.
    const float centreY = kBoardCentreY - viewHeight * 0.125f;
    // Half the view height over the eye distance is the tangent of half the angle: atan(6 / 14) is
    // about 23.2 degrees, so the field of view is about 46.4.
    const float fov = glm::degrees(2.0f * std::atan(viewHeight * 0.5f / kEyeDistance));
    return engine::Camera::LookingAlongZ({0.0f, centreY, kGroundZ - kEyeDistance}, fov, viewport);
}

GameView::GameView(GameSession& session, engine::Renderer& renderer, engine::FontRasterizer* fonts)
    : session_(session), renderer_(renderer), scene_(renderer, fonts), canvas_(renderer, fonts) {
    BuildHud(session.Engine());
}

void GameView::SetViewport(const engine::Viewport& viewport) {
    viewport_ = viewport;
    session_.SetViewport(viewport);
}

void GameView::BuildHud(engine::Engine& engine) {
    engine::SceneObject& canvas = engine.CreateObject("HUD");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    const glm::vec4 white(1.0f), gold(1.0f, 0.84f, 0.3f, 1.0f);
    // The bottom quarter of the 1080 x 1920 canvas is 480 units tall.
    score_ = Label(engine, canvas, "Score", {0.0f, 0.0f}, {60.0f, 380.0f}, 64.0f, engine::TextAlign::Left, white);
    length_ = Label(engine, canvas, "Length", {0.0f, 0.0f}, {60.0f, 290.0f}, 48.0f, engine::TextAlign::Left, white);
    // Anchored to the right edge, so the negative X moves the text 60 units inwards.
    best_ = Label(engine, canvas, "Best", {1.0f, 0.0f}, {-60.0f, 380.0f}, 48.0f, engine::TextAlign::Right, gold);
    message_ = Label(engine, canvas, "Message", {0.5f, 0.0f}, {0.0f, 140.0f}, 44.0f, engine::TextAlign::Centre,
                     glm::vec4(0.85f, 0.92f, 1.0f, 1.0f));
}

void GameView::UpdateHud() {
    GameManager* manager = GameManager::Instance();
    ScoreManager* score = ScoreManager::Instance();
    // Without both managers the texts keep what they showed before.
    if (!manager || !score) return;
    const bool over = manager->gameState == GameState::GameOver;
    // At game over the board is reset at once; show the finished game's values.
    const int shownScore = over ? score->lastCurrentScore : score->CurrentScore();
    const int shownLength = over ? score->lastSnakeLength : score->SnakeLength();
    // The stored best can lag behind the running game; with a best of 40 and a score of 55 this
    // shows 55.
    const int shownBest = std::max(score->BestScore(), shownScore);
    if (score_) score_->SetText("Score " + std::to_string(shownScore));
    if (length_) length_->SetText("Length " + std::to_string(shownLength));
    if (best_) best_->SetText("Best " + std::to_string(shownBest));
    std::string message;
    switch (manager->gameState) {
        case GameState::Playing: message = "Arrows or WASD to turn, P to pause"; break;
        case GameState::Paused: message = "Paused: P or a tap to go on"; break;
        case GameState::GameOver: message = "Game over! Space or a tap: again"; break;
        case GameState::MainMenu: message = session_.Flow().IsStarting() ? "Loading..." : ""; break;
    }
    if (message_) message_->SetText(message);
}

void GameView::SetWindowVisible(bool visible) {
    // Only the change from hidden to visible forgets the shown frame, which makes the next Draw
    // present even an unchanged picture.
    if (visible && !windowVisible_) shown_.Forget();
    windowVisible_ = visible;
}

void GameView::Draw() {
    // Cleared first, so that both early returns below report a frame that was not drawn.
    drewLastFrame_ = false;
    if (!windowVisible_) return;
    UpdateHud();
    frame_.Clear();
    frame_.camera = BoardCamera(viewport_);
    GameManager* manager = GameManager::Instance();
    frame_.clearColour = manager && manager->activeLevel != Levels::Main ? Looks::Surroundings(ToString(manager->activeLevel))
                                                                        : glm::vec4(0.09f, 0.12f, 0.1f, 1.0f);
    frame_.barColour = glm::vec4(0.02f, 0.03f, 0.03f, 1.0f);
    // The scene is collected before the canvas, which belongs over it.
    scene_.Collect(session_.Engine(), frame_);
    canvas_.Collect(session_.Engine(), frame_);
    // Collecting may have rasterised texts into textures, so they are counted after.
    const std::uint64_t textureUpdates = renderer_.TextureUpdates();
    // An unchanged frame with no new texture contents is skipped, unless alwaysDraw_ forces it
    // out.
    if (!alwaysDraw_ && !shown_.ShowsSomethingNew(frame_, textureUpdates)) return;
    renderer_.Draw(frame_);
    shown_.Remember(frame_, textureUpdates);
    drewLastFrame_ = true;
}

// Rows are addressed from the bottom: with a height of 960 the board takes 720 rows starting at
// row 240, which leaves out the HUD quarter below.
engine::Image GameView::ReadBoard() {
    const int height = viewport_.height;
    const int board = static_cast<int>(static_cast<float>(height) * 0.75f);
    return renderer_.ReadPixels(0, height - board, viewport_.width, board);
}
