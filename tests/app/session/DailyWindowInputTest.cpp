/*
 * Plays the daily window through the real input path, once for each way of pressing: mouse, touch,
 * keys and pad. A test sets the pointer space, opens the window, and sends platform events to the
 * InputMapper, advancing the GameSession one frame after each. The outcome is read from the
 * GameManager and DailyGame singletons. A fixed clock makes the day's date predictable.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "app/session/GameSession.h"
#include "app/session/InputMapper.h"
#include "engine/core/Engine.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "ui/framework/UIFrame.h"

namespace {

using engine::ControllerButton;
using engine::Key;
using engine::PlatformEvent;
using engine::PlatformEventType;
using UIFramework::ScreenId;
constexpr float kFrame = 1.0f / 60.0f;

// One way of pressing the daily window's Play: the events a player sends,
// with the button's window point for pointers.
struct Way {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in as the point, which keys and pad ignore.
    std::vector<PlatformEvent> (*events)(glm::vec2 play);
};

// GoogleTest finds this by argument lookup and prints the name of a parameter instead of its
// bytes.
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

// Down and up land on the same point, and the pointer number is all that tells the mouse's tap
// from the touch.
std::vector<PlatformEvent> Tap(int pointer, glm::vec2 at) {
    return {PlatformEvent::Pointer(PlatformEventType::PointerDown, pointer, at),
            PlatformEvent::Pointer(PlatformEventType::PointerUp, pointer, at)};
}

std::vector<PlatformEvent> Pad(std::vector<ControllerButton> buttons) {
    std::vector<PlatformEvent> events;
    for (ControllerButton button : buttons)
        events.push_back(PlatformEvent::Button(PlatformEventType::ControllerButtonDown, 0, button));
    return events;
}

const Way kWays[] = {
    {"Mouse", [](glm::vec2 play) { return Tap(0, play); }},
    {"Touch", [](glm::vec2 play) { return Tap(1, play); }},
    // The first arrow lights the top-left button (back); down reaches the
    // row of Watch and Race, up from there the Play button.
    {"Keys", [](glm::vec2) {
         return std::vector<PlatformEvent>{PlatformEvent::KeyDown(Key::Down), PlatformEvent::KeyDown(Key::Down),
                                           PlatformEvent::KeyDown(Key::Up), PlatformEvent::KeyDown(Key::Enter)};
     }},
    {"Pad", [](glm::vec2) {
         return Pad({ControllerButton::DPadDown, ControllerButton::DPadDown, ControllerButton::DPadUp,
                     ControllerButton::A});
     }},
};

class DailyWindowInput : public ::testing::TestWithParam<Way> {
protected:
    static SessionOptions Options() {
        SessionOptions options;
        options.levelData = std::string(ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
        options.echoLog = false;
        // 20822 days after 1 January 1970 is 4 January 2027, and the added 3600 s makes it 01:00
        // UTC. The date expected below depends on this number.
        options.utcClock = [] { return std::int64_t{20822} * 86400 + 3600; };
        return options;
    }
    // The title has to be up and taking input before it is closed, and the daily window likewise
    // before events are sent to it.
    void OpenDailyWindow() {
        Until(ScreenId::TitleWindow);
        GameManager::Instance()->Frame()->CloseWindow(ScreenId::TitleWindow);
        GameManager::Instance()->Frame()->OpenWindow(ScreenId::DailyWindow);
        Until(ScreenId::DailyWindow);
    }
    void Until(ScreenId screen) {
        // Waits at most 600 frames, 10 s of game time, and runs none if the screen is already
        // there and unblocked. FAIL needs a void function and leaves only this helper.
        for (int i = 0; i < 600; ++i) {
            if (Current() == screen && !ScreenLookup::InputBlocked()) return;
            session.Advance(kFrame);
        }
        FAIL() << "never reached " << UIFramework::ToString(screen);
    }
    static ScreenId Current() { return GameManager::Instance()->Frame()->CurrentWindow(); }
    void Send(const std::vector<PlatformEvent>& events) {
        for (const PlatformEvent& event : events) {
            input.Handle(event);
            // A frame after each event lets the session act on one press before the next arrives,
            // which matters for keys that move the highlight step by step.
            session.Advance(kFrame);
        }
    }
    glm::vec2 WindowPointOf(ScreenId screen, const char* operation) {
        std::string error;
        engine::Pressable* button = input.Presser().Find(screen, operation, "", error);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // a missing button yields the point (0, 0).
        EXPECT_TRUE(button) << error;
        if (!button) return {};
        const glm::vec4 r = button->Owner().GetComponent<engine::RectTransform>()->ViewportRect();
        // The rectangle is x, y, width, height, so this is its centre: x 100 with width 200 gives
        // 200.
        return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    }

    GameSession session{Options()};
    // Declared after the session because it is built from it; members are built in this order and
    // destroyed in reverse.
    InputMapper input{session, {}};
};

}  // namespace

TEST_P(DailyWindowInput, ThePlayerReachesThePlayButtonAndTheDaysGameStarts) {
    // All the sizes agree, so a point taken from a button's viewport rectangle can be sent as a
    // window point without scaling.
    input.SetPointerSpace(engine::Viewport{0, 0, 1080, 1920}, {1080, 1920}, {1080, 1920});
    OpenDailyWindow();
    // The button is looked up for every way, so keys and pad also fail if Play cannot be found.
    Send(GetParam().events(WindowPointOf(ScreenId::DailyWindow, "OnPlay")));
    GameManager* manager = GameManager::Instance();
    // Starting the game may take up to 1200 frames, 20 s of game time.
    for (int i = 0; i < 1200 && manager->gameState != GameState::Playing; ++i) session.Advance(kFrame);
    ASSERT_EQ(manager->gameState, GameState::Playing);
    ASSERT_TRUE(DailyGame::Instance()->Playing().has_value());
    EXPECT_EQ(DailyGame::Instance()->Playing()->date, "2027-01-04");
}

TEST_P(DailyWindowInput, BackFromTheDailyWindowIsTheTitle) {
    input.SetPointerSpace(engine::Viewport{0, 0, 1080, 1920}, {1080, 1920}, {1080, 1920});
    OpenDailyWindow();
    const std::string way = GetParam().name;
    // The events in the table for keys and pad steer to Play whatever point they get, so going
    // back needs its own button there. Mouse and touch reuse theirs with the back button's point.
    if (way == "Keys")
        Send({PlatformEvent::KeyDown(Key::Escape)});
    else if (way == "Pad")
        Send(Pad({ControllerButton::B}));
    else
        Send(GetParam().events(WindowPointOf(ScreenId::DailyWindow, "OnBack")));
    Until(ScreenId::TitleWindow);
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryWay, DailyWindowInput, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });
