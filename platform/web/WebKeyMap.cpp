/*
 * Turns a browser key code into the engine's key. Letters, digits and function keys are worked out
 * from their characters, the remaining names are looked up, and whatever matches nothing ends as
 * Unknown. The arithmetic relies on the engine listing A to Z, Num0 to Num9 and F1 to F12 in
 * unbroken runs.
 */
#include "platform/web/WebKeyMap.h"

#include <array>
#include <utility>

engine::Key WebKeyFromCode(std::string_view code) {
    using engine::Key;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // "F12" gives 1 * 10 + 2 = 12, while "Fn" gives 'n' - '0' = 62, fails the range test and
        // falls through.
        const int n = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    static constexpr std::array<std::pair<std::string_view, Key>, 17> kNamed = {{
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Enter", Key::Enter}, {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab}, {"Delete", Key::Delete}, {"Home", Key::Home},
        {"End", Key::End}, {"ShiftLeft", Key::Shift}, {"ShiftRight", Key::Shift}, {"ControlLeft", Key::Control},
        {"AltLeft", Key::Alt},
    }};
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    if (code == "ControlRight") return Key::Control;
    if (code == "AltRight") return Key::Alt;
    return Key::Unknown;
}
