/*
 * Translates SDL's input codes into the engine's enums and modifier bits through four independent
 * functions that keep no state. Keys use arithmetic where SDL numbers them in a row and a switch
 * elsewhere; modifiers are rebuilt bit by bit; buttons and axes are plain lookups. A code without
 * a counterpart becomes a default value, not an error.
 */
#include "platform/sdl/SdlKeyMap.h"

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::Key;

Key KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // The offset from SDL's A is added to Key::A, so engine::Key must keep A to Z consecutive
        // and in order: SDL_SCANCODE_C is two past A and becomes Key::A + 2. The same holds for
        // Num1 to Num9 and F1 to F12 below; a value inserted inside a run would shift the keys
        // after it.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1 to 9 and then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // Return and the keypad's Enter share one key, as left and right Shift, Control and Alt do
        // below, so which of the two was pressed is lost here.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        default: return Key::Unknown;
    }
}

std::uint8_t ModifiersFromSdl(Uint16 modifiers) {
    std::uint8_t result = 0;
    // Each KMOD mask here covers the left and right bits, so a non-zero test accepts either side.
    // Left Shift with right Ctrl (0x0001 | 0x0080) gives kModShift | kModControl; Caps Lock and
    // Num Lock are dropped.
    if ((modifiers & KMOD_SHIFT) != 0) {
        result |= engine::kModShift;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        result |= engine::kModControl;
    }
    if ((modifiers & KMOD_ALT) != 0) {
        result |= engine::kModAlt;
    }
    return result;
}

ControllerButton ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return ControllerButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ControllerButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ControllerButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DPadRight;
        default: return ControllerButton::Unknown;
    }
}

ControllerAxis AxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTY: return ControllerAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return ControllerAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return ControllerAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return ControllerAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return ControllerAxis::RightTrigger;
        // SDL_CONTROLLER_AXIS_LEFTX has no case above and is mapped by this branch, so the default
        // must stay for the left stick's horizontal axis to work.
        default: return ControllerAxis::LeftX;
    }
}
