#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// A rectangle of the window's drawing surface in pixels, counted from its
// top-left corner. The game draws into one viewport, portrait (9:16) on a
// window taller than wide, landscape (16:9) on a wider one; the rest of the
// window is filled with bars.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::ivec2 Size() const { return {width, height}; }
    friend bool operator==(const Viewport&, const Viewport&) = default;

    // The largest rectangle of shape aspectWidth:aspectHeight centred in a
    // drawing surface of the given size: bars left and right on a wider
    // surface, above and below on a taller one.
    static Viewport Letterbox(glm::ivec2 drawableSize, int aspectWidth = 9, int aspectHeight = 16);
    // The game's viewport in a drawing surface: 9:16 on a surface taller than
    // wide (or square), 16:9 on a wider one.
    static Viewport ForSurface(glm::ivec2 drawableSize);
    bool Landscape() const { return width > height; }

    // Maps a pointer position in window coordinates to this viewport's pixels
    // (from its top-left corner). Window coordinates and drawable pixels
    // differ on HiDPI screens, hence both sizes.
    glm::vec2 FromWindow(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::ivec2 drawableSize) const;

    // Empty when the rectangle (x, bottom: its lower-left corner counted from
    // the viewport's lower-left corner, as screen capture counts) lies inside
    // a viewport of this size; otherwise what is wrong with it.
    std::string ReadRectProblem(int rectX, int rectBottom, int rectWidth, int rectHeight) const;
};

}  // namespace engine
