#pragma once
#include <utility>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/platform/PlatformEvents.h"

// Turns SDL events into ours. It keeps which touch finger has which pointer
// id: a new finger takes the smallest free id from 1, and gives it back when
// it lifts. Game controllers coming and going are the window's business,
// since they must be opened and closed.
class SdlEventTranslator {
public:
    // False for events we do not pass on (among them the mouse events SDL
    // makes up from touches, which arrive as touches already). windowSize is
    // needed because SDL gives touch positions as fractions of the window.
    bool Translate(const SDL_Event& event, glm::ivec2 windowSize, engine::PlatformEvent& out);

private:
    int AcquirePointer(SDL_FingerID finger);
    // -1 for a finger we never saw go down.
    int FindPointer(SDL_FingerID finger) const;
    void ReleasePointer(SDL_FingerID finger);

    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};
