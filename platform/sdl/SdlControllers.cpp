/*
 * Holds one SDL reference for each controller in a list, from Open until Close or CloseAll gives
 * it back. Open takes a device index but returns the instance id, and Close expects that id.
 * Rumble walks the same list.
 */
#include "platform/sdl/SdlControllers.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

SdlControllers::~SdlControllers() {
    CloseAll();
}

void SdlControllers::CloseAll() {
    for (SDL_GameController* controller : open_) {
        SDL_GameControllerClose(controller);
    }
    // The destructor calls CloseAll again, so the emptied list keeps a controller from being
    // closed twice.
    open_.clear();
}

int SdlControllers::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        engine::Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
        return -1;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
        // Opening an open controller only adds a reference; give it back.
        SDL_GameControllerClose(controller);
        return id;
    }
    open_.push_back(controller);
    const char* name = SDL_GameControllerName(controller);
    engine::Log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
    return id;
}

void SdlControllers::Close(int id) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    const auto found = std::find(open_.begin(), open_.end(), controller);
    // An id SDL does not know gives a null pointer, and a controller missing from the list is not
    // ours to close.
    if (controller != nullptr && found != open_.end()) {
        open_.erase(found);
        SDL_GameControllerClose(controller);
    }
}

void SdlControllers::Rumble(float strength, int milliseconds) {
    // Clamping first keeps the conversion within 16 bits: 0.5 gives 32767, and 2.0 gives 65535
    // like 1.0.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (SDL_GameController* controller : open_) {
        // Controllers without motors refuse; that is not worth a message.
        SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}
