#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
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
    // The pictures painted and not yet uploaded: the icons' texture with
    // where each icon lies in it, and the artworks.
    struct Pictures {
        engine::Image atlas;
        std::vector<std::pair<std::string, glm::ivec2>> icons;
        std::vector<std::pair<std::string, engine::Image>> artworks;
    };

    // Paints every picture. Touches nothing shared, so it may run on any
    // thread (a window's start-up paints while the window opens).
    static Pictures Paint();
    // Uploads what Paint painted to the renderer and makes it the library.
    static void Build(engine::Renderer& renderer, Pictures pictures);
    static void Build(engine::Renderer& renderer) { Build(renderer, Paint()); }
    static void Clear();
    // The sprite of a picture, or an empty sprite (no texture) for an
    // unknown name or before Build.
    static engine::Sprite Get(const std::string& name);

private:
    static std::unordered_map<std::string, engine::Sprite>& Library();
};
