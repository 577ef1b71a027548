#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "game/core/GameManager.h"

namespace {

using engine::Key;
using engine::PlatformEvent;

// A headless game under way, steered through an input mapper with the
// player's own keys.
class BoundInput : public ::testing::Test {
protected:
    void Start(KeyBindings keys) {
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.soundsDir = std::string(ZORBLY_BUILD_DIR) + "/assets/sounds";
        options.echoLog = false;
        session = std::make_unique<GameSession>(options);
        input = std::make_unique<InputMapper>(*session, InputMapper::Hooks{nullptr, [this] { ++quits; }},
                                              std::move(keys));
        session->Select(Levels::Village, LevelDifficulty::Easy);
        session->StartGame();
        for (int frame = 0; frame < 600 && State() != GameState::Playing; ++frame) session->Advance(1.0f / 60.0f);
        ASSERT_EQ(State(), GameState::Playing);
    }
    static GameState State() { return GameManager::Instance()->gameState; }
    void Press(Key key) { input->Handle(PlatformEvent::KeyDown(key)); }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<InputMapper> input;
    int quits = 0;
};

}  // namespace

TEST_F(BoundInput, RemappedKeysPauseAndLeaveAndTheOldOnesNoLonger) {
    KeyBindings::Asked asked;
    asked[static_cast<std::size_t>(KeyAction::Pause)] = std::vector<Key>{Key::Q};
    asked[static_cast<std::size_t>(KeyAction::Back)] = std::vector<Key>{Key::Backspace};
    KeyBindings keys;
    std::vector<std::string> problems;
    keys.Assign(asked, problems);
    Start(std::move(keys));

    Press(Key::P);
    Press(Key::Space);
    EXPECT_EQ(State(), GameState::Playing);
    Press(Key::Q);
    EXPECT_EQ(State(), GameState::Paused);
    Press(Key::Q);
    EXPECT_EQ(State(), GameState::Playing);

    Press(Key::Escape);
    EXPECT_EQ(quits, 0);
    Press(Key::Backspace);
    EXPECT_EQ(quits, 1);
}
