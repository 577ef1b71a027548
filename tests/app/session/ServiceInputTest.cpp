#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "app/session/InputMapper.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "services/local/ServiceOverlay.h"
#include "services/local/SignInPromptOverlay.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
const engine::Viewport kViewport{0, 0, 1080, 1920};
}  // namespace

// The tap that closes an overlay must not also reach the game under it (a
// tap on a paused game would resume it), with the events routed as the
// window's event pump does: the canvases first, then the input mapper.
TEST(ServiceInput, ATapOnAnOverlayNeverReachesTheGameUnderIt) {
    SessionOptions options;
    options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
    options.echoLog = false;
    GameSession session(options);
    InputMapper input(session, {});
    engine::CanvasInput canvas(session.Engine());
    session.Select(Levels::Village, LevelDifficulty::Easy);
    session.StartGame();
    GameManager* manager = GameManager::Instance();
    for (int i = 0; i < 600 && manager->gameState != GameState::Playing; ++i) session.Advance(kFrame);
    manager->PauseGame();
    ASSERT_EQ(manager->gameState, GameState::Paused);

    bool answered = false;
    ServiceOverlay& prompt = SignInPromptOverlay::Open(session.Engine(), "Ann", [&](bool) { answered = true; });
    session.Advance(kFrame);
    const glm::vec4 rect = prompt.ShownButton("SignIn", "")->Owner().GetComponent<engine::RectTransform>()->ViewportRect();
    const glm::vec2 centre{rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f};
    for (auto type : {engine::PlatformEventType::PointerDown, engine::PlatformEventType::PointerUp}) {
        const auto event = engine::PlatformEvent::Pointer(type, 0, centre);
        canvas.Handle(event, kViewport, {1080, 1920}, {1080, 1920});
        input.Handle(event);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(manager->gameState, GameState::Paused);
}
