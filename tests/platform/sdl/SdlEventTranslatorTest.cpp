/*
 * Checks how SDL input becomes engine input. The first tests compare the scancode table and the
 * key names with expected keys. The rest fill in SDL_Event values by hand, pass them to a
 * SdlEventTranslator and read the PlatformEvent it writes, which is examined only after Translate
 * has returned true. The translator remembers which fingers are down between calls, so the order
 * of events in the touch test is part of what it checks.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/sdl/SdlKeyMap.h"

namespace {

using engine::Key;
using engine::PlatformEvent;
using engine::PlatformEventType;

struct KeyCase {
    SDL_Scancode scancode;
    Key key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << SDL_GetScancodeName(c.scancode); }

class ScancodeKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ScancodeKeys, MapToOurKeys) {
    EXPECT_EQ(KeyFromScancode(GetParam().scancode), GetParam().key);
}

// Several scancodes may share one key: Return and keypad Enter both give Enter, and right Alt
// gives plain Alt. Caps Lock covers a key with no counterpart, which must come out as Unknown.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, ScancodeKeys,
    testing::Values(KeyCase{SDL_SCANCODE_A, Key::A}, KeyCase{SDL_SCANCODE_W, Key::W}, KeyCase{SDL_SCANCODE_Z, Key::Z},
                    KeyCase{SDL_SCANCODE_0, Key::Num0}, KeyCase{SDL_SCANCODE_1, Key::Num1},
                    KeyCase{SDL_SCANCODE_9, Key::Num9}, KeyCase{SDL_SCANCODE_F1, Key::F1},
                    KeyCase{SDL_SCANCODE_F11, Key::F11}, KeyCase{SDL_SCANCODE_LEFT, Key::Left},
                    KeyCase{SDL_SCANCODE_DOWN, Key::Down}, KeyCase{SDL_SCANCODE_RETURN, Key::Enter},
                    KeyCase{SDL_SCANCODE_KP_ENTER, Key::Enter}, KeyCase{SDL_SCANCODE_ESCAPE, Key::Escape},
                    KeyCase{SDL_SCANCODE_SPACE, Key::Space}, KeyCase{SDL_SCANCODE_AC_BACK, Key::Back},
                    KeyCase{SDL_SCANCODE_RALT, Key::Alt}, KeyCase{SDL_SCANCODE_CAPSLOCK, Key::Unknown}));

TEST(KeyNames, EveryKeyHasANameThatLeadsBackToIt) {
    // Value 0 is left out, and Back is taken as the last key. A key added after Back is not
    // covered until this bound moves.
    for (int k = 1; k <= static_cast<int>(Key::Back); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    EXPECT_EQ(engine::KeyName(Key::Left), "Left");
    EXPECT_EQ(engine::KeyName(Key::Num3), "3");
    // Names are matched with their case: "Left" finds the key, "left" does not.
    EXPECT_EQ(engine::KeyFromName("left"), Key::Unknown);
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST(TouchPointers, FingersTakeTheSmallestFreeIdAndPositionsAreInWindowCoordinates) {
    SdlEventTranslator translator;
    const glm::ivec2 window(540, 960);
    PlatformEvent e;
    // 0.5 of 540 is 270 and 0.25 of 960 is 240. The first finger gets id 1, not 0, because 0
    // belongs to the mouse.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), window, e));
    EXPECT_EQ(e.type, PlatformEventType::PointerDown);
    EXPECT_EQ(e.pointerId, 1);
    EXPECT_EQ(e.position, glm::vec2(270, 240));
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f), window, e));
    EXPECT_EQ(e.pointerId, 2);
    // The up event must still carry id 1; only after it may the id be given out again, as finger 7
    // shows while finger 42 keeps 2.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), window, e));
    EXPECT_EQ(e.type, PlatformEventType::PointerUp);
    EXPECT_EQ(e.pointerId, 1);
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f), window, e));
    EXPECT_EQ(e.pointerId, 1) << "the lifted finger's id is free again";
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERMOTION, 42, 1.0f, 1.0f), window, e));
    EXPECT_EQ(e.type, PlatformEventType::PointerMove);
    EXPECT_EQ(e.pointerId, 2);
    EXPECT_EQ(e.position, glm::vec2(540, 960));
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 555, 0.0f, 0.0f), window, e))
        << "a finger that never went down";
}

TEST(MousePointer, OnlyTheRealLeftButtonIsAPointer) {
    SdlEventTranslator translator;
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 12;
    event.button.y = 34;
    PlatformEvent e;
    ASSERT_TRUE(translator.Translate(event, {540, 960}, e));
    EXPECT_EQ(e.pointerId, 0);
    EXPECT_EQ(e.position, glm::vec2(12, 34));
    // SDL also makes mouse events out of touches and marks them with this id. Letting them through
    // would report one touch twice.
    event.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translator.Translate(event, {540, 960}, e)) << "touches arrive as touches already";
    // Reset, so that the button alone decides the next refusal.
    event.button.which = 0;
    event.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translator.Translate(event, {540, 960}, e));
}

TEST(OtherEvents, KeysTextWindowAndControllersTranslate) {
    SdlEventTranslator translator;
    PlatformEvent e;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    event.key.repeat = 1;
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.key, Key::Enter);
    EXPECT_EQ(e.modifiers, engine::kModAlt);
    EXPECT_TRUE(e.repeat);

    // SDL_Event is a union, so it is cleared before each new kind; otherwise bytes of the last
    // event would be read as fields of the next.
    event = {};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "é!");
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.Text(), "é!");

    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 800;
    event.window.data2 = 600;
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.type, PlatformEventType::Resize);
    EXPECT_EQ(e.size, glm::ivec2(800, 600));
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.type, PlatformEventType::FocusLost);
    // Each of these loses the picture on screen, which must be drawn again.
    for (const auto lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        event.window.event = static_cast<Uint8>(lost);
        ASSERT_TRUE(translator.Translate(event, {}, e));
        EXPECT_EQ(e.type, PlatformEventType::Exposed);
    }

    event = {};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The axis is a signed 16-bit value reaching -32768 but only +32767. Dividing by 32767 without
    // a limit would give about -1.00003 here and fail.
    event.caxis.value = -32768;
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.controller, 3);
    EXPECT_EQ(e.axis, engine::ControllerAxis::LeftY);
    EXPECT_FLOAT_EQ(e.axisValue, -1.0f);

    event = {};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    ASSERT_TRUE(translator.Translate(event, {}, e));
    EXPECT_EQ(e.type, PlatformEventType::ControllerButtonDown);
    EXPECT_EQ(e.button, engine::ControllerButton::DPadLeft);
}

TEST(TextEvents, LongTextIsCutAtACharacterBoundary) {
    // Not all 32 bytes fit. A plain cut by bytes could keep the first half of é, so the whole
    // character has to go.
    const std::string text = std::string(30, 'a') + "é";  // é is two bytes, from byte 30
    EXPECT_EQ(PlatformEvent::TextInput(text).Text(), std::string(30, 'a'));
}

}  // namespace
