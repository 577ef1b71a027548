#pragma once
#include <string>
#include <unordered_map>

#include "engine/ui/Sprite.h"

namespace engine {
class Renderer;
}

// The screens' pictures, painted by our own code when the game starts: white
// icons that the canvas images tint ("pause", "play", "gear", "trophy",
// "share", "home", "restart", "music", "sound", "back", "person", "mail",
// "globe", "arrow_left", "arrow_up", "arrow_right", "arrow_down", "lock",
// and "disc", a white disc for round faces), all in one texture,
// and coloured artwork ("eye", "star", "star_empty", "snake", and an
// artwork per area, "area_Village" and "area_Egypt": the area's board seen
// from above). Built once per renderer; the textures live as long as it.
class ScreenArt {
public:
    static void Build(engine::Renderer& renderer);
    static void Clear();
    // The sprite of a picture, or an empty sprite (no texture) for an
    // unknown name or before Build.
    static engine::Sprite Get(const std::string& name);

private:
    static std::unordered_map<std::string, engine::Sprite>& Library();
};
