#pragma once
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include "engine/platform/PlatformEvents.h"

// Our names for SDL's keys and controller buttons.
engine::Key KeyFromScancode(SDL_Scancode scancode);
std::uint8_t ModifiersFromSdl(Uint16 modifiers);
engine::ControllerButton ButtonFromSdl(Uint8 button);
engine::ControllerAxis AxisFromSdl(Uint8 axis);
