#include <gtest/gtest.h>

#include <string>

#include "app/session/ScreenLookup.h"
#include "app/session/GameSession.h"
#include "app/session/InputMapper.h"
#include "app/session/ScreenPresser.h"
#include "engine/core/Engine.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

namespace {

using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;

struct PointerInput : ::testing::Test {
    SessionOptions Options() {
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.echoLog = false;
        return options;
    }
    GameSession session{Options()};
    InputMapper input{session, {}};

    void UntilTitle() {
        for (int i = 0; i < 600; ++i) {
            if (GameManager::Instance()->Frame()->CurrentWindow() == ScreenId::TitleWindow && !ScreenLookup::InputBlocked())
                return;
            session.Advance(kFrame);
        }
        FAIL() << "no title window";
    }
    // A mouse click at a window point; the window is twice the size of its
    // drawable's viewport in window units, as on a HiDPI screen at half scale.
    void Click(glm::vec2 windowPoint) {
        for (auto type : {engine::PlatformEventType::PointerDown, engine::PlatformEventType::PointerUp})
            input.Handle(engine::PlatformEvent::Pointer(type, 0, windowPoint));
    }
    glm::vec2 WindowPointOf(ScreenId screen, const char* operation) {
        std::string error;
        engine::Pressable* button = input.Presser().Find(screen, operation, "", error);
        EXPECT_TRUE(button) << error;
        const glm::vec4 r = button->Owner().GetComponent<engine::RectTransform>()->ViewportRect();
        return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f) * 0.5f;
    }
};

}  // namespace

TEST_F(PointerInput, AMouseClickPressesTheButtonUnderItAndNothingWhileInputIsBlocked) {
    // Headless, the canvas keeps the reference size: a 1080 x 1920 drawable in a 540 x 960 window.
    input.SetPointerSpace(engine::Viewport{0, 0, 1080, 1920}, {540, 960}, {1080, 1920});
    UntilTitle();
    const glm::vec2 play = WindowPointOf(ScreenId::TitleWindow, "OnPlay");
    Click(play + glm::vec2(200.0f, 0.0f));  // beside the button, on the backdrop
    session.Advance(kFrame);
    EXPECT_EQ(GameManager::Instance()->Frame()->CurrentWindow(), ScreenId::TitleWindow);
    Click(play);
    EXPECT_TRUE(ScreenLookup::InputBlocked()) << "the title window is closing";
    // A second click during the transition reaches nothing.
    Click(play);
    for (int i = 0; i < 120 && GameManager::Instance()->Frame()->CurrentWindow() != ScreenId::AreaSelectionWindow; ++i)
        session.Advance(kFrame);
    EXPECT_EQ(GameManager::Instance()->Frame()->CurrentWindow(), ScreenId::AreaSelectionWindow);
    const auto history = GameManager::Instance()->Frame()->WindowHistory();
    EXPECT_EQ(std::distance(history.begin(), history.end()), 1) << "the title was closed once, not twice";
}
