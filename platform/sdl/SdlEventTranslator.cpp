/*
 * Turns one SDL event at a time into at most one engine event, which the caller may use only when
 * Translate returns true. Mouse and touch both come out as pointer events: the mouse is pointer 0
 * and fingers count from 1, so the two cannot be confused. The finger table is the only state kept
 * between calls. A finger's down, motion and up events must therefore pass through the same
 * translator in the order SDL sends them.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>

#include <SDL2/SDL_touch.h>

#include "platform/sdl/SdlKeyMap.h"

using engine::PlatformEvent;
using engine::PlatformEventType;

namespace {

// SDL's range is lopsided, -32768 to 32767. Dividing by 32767 makes the right end exactly 1, and
// the lowest value, about -1.00003, is cut to -1.
float AxisValue(Sint16 raw) {
    return std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
}

}  // namespace

bool SdlEventTranslator::Translate(const SDL_Event& event, glm::ivec2 windowSize, PlatformEvent& out) {
    switch (event.type) {
        case SDL_QUIT:
            out = PlatformEvent::Simple(PlatformEventType::Quit);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const engine::Key key = KeyFromScancode(event.key.keysym.scancode);
            if (key == engine::Key::Unknown) {
                return false;
            }
            const std::uint8_t modifiers = ModifiersFromSdl(event.key.keysym.mod);
            out = event.type == SDL_KEYDOWN ? PlatformEvent::KeyDown(key, modifiers) : PlatformEvent::KeyUp(key, modifiers);
            // SDL sends further key-down events while a key is held; this flag tells them from the
            // first press.
            out.repeat = event.key.repeat != 0;
            return true;
        }
        case SDL_TEXTINPUT:
            out = PlatformEvent::TextInput(event.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Without the first test a tap would arrive twice, as pointer 0 and as a finger.
            // Buttons other than the left one are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            out = PlatformEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp, 0,
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return true;
        // Motion is passed on whether or not a button is held, so a move for pointer 0 can come
        // without a down before it.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out = PlatformEvent::Pointer(PlatformEventType::PointerMove, 0,
                                         {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = 0;
            PlatformEventType type = PlatformEventType::PointerMove;
            if (event.type == SDL_FINGERDOWN) {
                id = AcquirePointer(event.tfinger.fingerId);
                type = PlatformEventType::PointerDown;
            } else {
                // The id is looked up before the release below, which erases the entry that holds
                // it. Motion or lifting of an unknown finger is dropped.
                id = FindPointer(event.tfinger.fingerId);
                if (id < 0) {
                    return false;
                }
                if (event.type == SDL_FINGERUP) {
                    ReleasePointer(event.tfinger.fingerId);
                    type = PlatformEventType::PointerUp;
                }
            }
            // A touch at (0.5, 0.25) in a 1080 x 1920 window becomes (540, 480).
            out = PlatformEvent::Pointer(type, id, glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(windowSize));
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out = PlatformEvent::Simple(PlatformEventType::FocusGained);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out = PlatformEvent::Simple(PlatformEventType::FocusLost);
                    return true;
                // SDL sends this event for every change of size, whether the user or the program
                // made it. SDL_WINDOWEVENT_RESIZED only follows it for some of them, so it is left
                // to the default case and one change is not reported twice.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out = PlatformEvent::Resized({event.window.data1, event.window.data2});
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    out = PlatformEvent::Simple(PlatformEventType::Exposed);
                    return true;
                default:
                    return false;
            }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out = PlatformEvent::Button(event.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEventType::ControllerButtonDown
                                                                              : PlatformEventType::ControllerButtonUp,
                                        event.cbutton.which, ButtonFromSdl(event.cbutton.button));
            // Here `out` has been written even when the result is false, so its content means
            // nothing then.
            return out.button != engine::ControllerButton::Unknown;
        case SDL_CONTROLLERAXISMOTION:
            out = PlatformEvent::Axis(event.caxis.which, AxisFromSdl(event.caxis.axis), AxisValue(event.caxis.value));
            return true;
        default:
            return false;
    }
}

// A finger already in the table keeps its id, so a repeated down event adds no second entry.
// Otherwise the search starts at 1 and stops at the first gap: with ids 1 and 3 taken, the new
// finger gets 2.
int SdlEventTranslator::AcquirePointer(SDL_FingerID finger) {
    const int existing = FindPointer(finger);
    if (existing >= 0) {
        return existing;
    }
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_.emplace_back(finger, id);
    return id;
}

int SdlEventTranslator::FindPointer(SDL_FingerID finger) const {
    for (const auto& [candidate, id] : fingers_) {
        if (candidate == finger) {
            return id;
        }
    }
    return -1;
}

// Only this finger's entry goes; the other fingers keep their ids while they stay down.
void SdlEventTranslator::ReleasePointer(SDL_FingerID finger) {
    std::erase_if(fingers_, [finger](const auto& entry) { return entry.first == finger; });
}
