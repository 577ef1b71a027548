/*
 * Sends key events through an InputMapper with the player's own bindings into a headless
 * GameSession and watches the effect on the game. The fixture builds the bindings, then the
 * session, then the mapper that steers it. Tests move time on by hand, one frame per step, and
 * wait for a stable screen before they press anything.
 */
#include <gtest/gtest.h>

#include "app/session/ScreenLookup.h"
#include "app/session/GameSession.h"
#include "app/session/InputMapper.h"
#include "app/session/ScreenPresser.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "ui/framework/UIFrame.h"

namespace {

using engine::Key;
using engine::PlatformEvent;
using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;

// A headless session on its screens, steered through an input mapper with
// the player's own keys: pause on Q, back on Backspace.
class BoundInput : public ::testing::Test {
protected:
    BoundInput() {
        KeyBindings::Asked asked;
        // The list is indexed by the numeric value of the action.
        asked[static_cast<std::size_t>(KeyAction::Pause)] = std::vector<Key>{Key::Q};
        asked[static_cast<std::size_t>(KeyAction::Back)] = std::vector<Key>{Key::Backspace};
        KeyBindings keys;
        std::vector<std::string> problems;
        keys.Assign(asked, problems);
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
        options.echoLog = false;
        session = std::make_unique<GameSession>(options);
        input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{}, std::move(keys));
    }
    // Frames until `done` holds with no window transition running.
    void Until(const std::function<bool()>& done) {
        // At most 1200 frames, which is 20 seconds of game time. The condition is tested before
        // each step, so nothing advances when it already holds.
        for (int frame = 0; frame < 1200; ++frame) {
            if (done() && !ScreenLookup::InputBlocked()) return;
            session->Advance(kFrame);
        }
        FAIL() << "never got there";
    }
    static GameState State() { return GameManager::Instance()->gameState; }
    void Press(Key key) {
        // The frame after the event lets its effect show before the test looks at the state.
        input->Handle(PlatformEvent::KeyDown(key));
        session->Advance(kFrame);
    }

    // Declared before the mapper, so the mapper, which was built on a reference to the session, is
    // destroyed first.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<InputMapper> input;
};

}  // namespace

TEST_F(BoundInput, RemappedKeysPauseAndResumeAGameAndTheOldOnesNoLonger) {
    session->Select(Levels::Village, LevelDifficulty::Easy);
    session->StartGame();
    Until([] { return State() == GameState::Playing; });

    // The default keys go first, while the game is running: if either still worked, the state
    // would no longer be Playing.
    Press(Key::P);
    Press(Key::Escape);
    EXPECT_EQ(State(), GameState::Playing);
    Press(Key::Q);
    EXPECT_EQ(State(), GameState::Paused);
    Press(Key::Q);
    EXPECT_EQ(State(), GameState::Playing);
    // The back key pauses a running game.
    Press(Key::Backspace);
    EXPECT_EQ(State(), GameState::Paused);
}

TEST_F(BoundInput, TheRemappedBackKeyLeavesFromTheTitleAndTheOldOneNoLonger) {
    Until([] { return GameManager::Instance()->Frame()->CurrentWindow() == ScreenId::TitleWindow; });
    // The order matters: Escape must be seen to do nothing before Backspace sets the quit flag.
    Press(Key::Escape);
    EXPECT_FALSE(session->Engine().HasQuit());
    Press(Key::Backspace);
    EXPECT_TRUE(session->Engine().HasQuit());
}
