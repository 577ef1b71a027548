#pragma once
#include <string>

// The SDL libraries the program was built with and the ones it runs on,
// for `zorbly --version`.
class SdlVersions {
public:
    // "SDL 2.26.5, SDL_mixer 2.6.2, SDL_ttf 2.20.1, OpenGL ES 3", with the
    // running version in brackets where it differs from the built one.
    static std::string Describe();
};
