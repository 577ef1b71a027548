/*
 * Builds one line of text from the version of each SDL library the program was compiled against,
 * adding the version loaded at run time where the two differ.
 */
#include "platform/sdl/SdlVersions.h"

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <SDL2/SDL_version.h>

namespace {

std::string Text(const SDL_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

std::string Library(const char* name, const SDL_version& built, const SDL_version* running) {
    std::string text = std::string(name) + " " + Text(built);
    // A null or equal running version adds nothing; built with 2.26.5 and running 2.28.1 gives
    // "SDL 2.26.5 (running 2.28.1)".
    if (running && Text(*running) != Text(built)) text += " (running " + Text(*running) + ")";
    return text;
}

}  // namespace

std::string SdlVersions::Describe() {
    SDL_version built;
    // The macro records the headers' version at compile time; SDL_GetVersion asks the loaded
    // library.
    SDL_VERSION(&built);
    SDL_version running;
    SDL_GetVersion(&running);
    SDL_version mixer;
    SDL_MIXER_VERSION(&mixer);
    SDL_version ttf;
    SDL_TTF_VERSION(&ttf);
    return Library("SDL", built, &running) + ", " + Library("SDL_mixer", mixer, Mix_Linked_Version()) + ", " +
           Library("SDL_ttf", ttf, TTF_Linked_Version()) + ", OpenGL ES 3";
}
