#pragma once
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

// The game controllers that are plugged in. SDL reports each one as it
// connects (also those present at start), and it must be opened before it
// sends button and stick events.
class SdlControllers {
public:
    SdlControllers() = default;
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;
    ~SdlControllers();

    // Opens the controller at SDL's device index; its id for our events, or
    // -1 when it cannot be opened.
    int Open(int deviceIndex);
    // Closes the controller with this id, if it is open.
    void Close(int id);
    // Called before SDL's controller subsystem shuts down.
    void CloseAll();
    // Rumbles every open controller that can; strength 0..1.
    void Rumble(float strength, int milliseconds);

private:
    std::vector<SDL_GameController*> open_;
};
