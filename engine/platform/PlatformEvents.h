#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// Keys by their place on the keyboard (W is where W is on an English
// layout, whatever the layout), so movement keys work everywhere. Typed
// characters come as Text events instead.
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Escape, Space, Enter, Backspace, Tab, Delete, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Shift, Control, Alt,
    Back,  // a device's back key (phones, remotes)
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Back) + 1> kKeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Escape", "Space", "Enter", "Backspace", "Tab", "Delete", "Home", "End",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Shift", "Control", "Alt",
    "Back",
};

// "Left", "W", "Escape", "Space", "F11", "3", ...
constexpr std::string_view KeyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

// The key of a name as KeyName spells it (case matters); Unknown otherwise.
constexpr Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::Unknown;
}

// Bits of PlatformEvent::modifiers.
enum KeyModifier : std::uint8_t { kModShift = 1, kModControl = 2, kModAlt = 4 };

enum class ControllerButton : std::uint8_t {
    Unknown, A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};

enum class ControllerAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class PlatformEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Text,
    FocusGained,
    FocusLost,
    Quit,
    Resize,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxisMotion,
    // The window's picture was lost (uncovered, restored, shown again) and
    // must be drawn anew, changed or not.
    Exposed,
};

// One thing that happened at the platform. Only the fields of its type
// mean anything. Plain data with no heap storage, so a frame's events fit
// in a reused vector.
struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;

    // Keys.
    Key key = Key::Unknown;
    std::uint8_t modifiers = 0;  // KeyModifier bits
    bool repeat = false;         // sent again while the key is held

    // Pointers: the mouse (left button) is pointer 0; a touching finger takes
    // the smallest free id from 1 until it lifts. Positions are in window
    // coordinates (see Window).
    int pointerId = 0;
    glm::vec2 position{0.0f};

    // Resize: the new window size in window coordinates.
    glm::ivec2 size{0};

    // Game controllers: which one (stable while it stays connected), and
    // the button or the axis with its value (sticks -1..1, +Y down;
    // triggers 0..1).
    int controller = 0;
    ControllerButton button = ControllerButton::Unknown;
    ControllerAxis axis = ControllerAxis::LeftX;
    float axisValue = 0.0f;

    // Text: UTF-8, at most 31 bytes per event (longer input comes as several).
    std::array<char, 32> text{};
    std::string_view Text() const { return {text.data(), std::char_traits<char>::length(text.data())}; }

    static PlatformEvent Simple(PlatformEventType type) {
        PlatformEvent e;
        e.type = type;
        return e;
    }
    static PlatformEvent KeyDown(Key key, std::uint8_t modifiers = 0) {
        PlatformEvent e = Simple(PlatformEventType::KeyDown);
        e.key = key;
        e.modifiers = modifiers;
        return e;
    }
    static PlatformEvent KeyUp(Key key, std::uint8_t modifiers = 0) {
        PlatformEvent e = KeyDown(key, modifiers);
        e.type = PlatformEventType::KeyUp;
        return e;
    }
    static PlatformEvent Pointer(PlatformEventType type, int pointerId, glm::vec2 position) {
        PlatformEvent e = Simple(type);
        e.pointerId = pointerId;
        e.position = position;
        return e;
    }
    static PlatformEvent TextInput(std::string_view utf8) {
        PlatformEvent e = Simple(PlatformEventType::Text);
        std::size_t n = std::min(utf8.size(), e.text.size() - 1);
        // Never cut a character in half.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) {
            --n;
        }
        std::copy_n(utf8.begin(), n, e.text.begin());
        return e;
    }
    static PlatformEvent Resized(glm::ivec2 size) {
        PlatformEvent e = Simple(PlatformEventType::Resize);
        e.size = size;
        return e;
    }
    static PlatformEvent Button(PlatformEventType type, int controller, ControllerButton button) {
        PlatformEvent e = Simple(type);
        e.controller = controller;
        e.button = button;
        return e;
    }
    static PlatformEvent Axis(int controller, ControllerAxis axis, float value) {
        PlatformEvent e = Simple(PlatformEventType::ControllerAxisMotion);
        e.controller = controller;
        e.axis = axis;
        e.axisValue = value;
        return e;
    }
};

}  // namespace engine
