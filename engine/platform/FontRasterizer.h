#pragma once
#include <string>
#include <string_view>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    std::string fontPath;  // a TrueType file, e.g. /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    int pixelSize = 32;
    glm::u8vec4 colour{255, 255, 255, 255};
    // Lines longer than this many pixels wrap at spaces, and a link too
    // long for a line at its parts (LineBreaker); 0 breaks lines only at '\n'.
    int wrapWidth = 0;
    TextAlign align = TextAlign::Left;  // of the lines within the image
};

// Turns text into pixels. The canvas calls it when a text's content or style
// changes and keeps the result as a texture, never every frame.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // Called when a text is created or changed: an RGBA image of the UTF-8
    // text, its colour in every pixel and its coverage in the alpha. Empty
    // for empty text, and (with the reason logged) when the font cannot be
    // used.
    virtual Image Rasterize(std::string_view utf8, const TextStyle& style) = 0;
    // Called by layout: the size Rasterize would give, in pixels.
    virtual glm::ivec2 Measure(std::string_view utf8, const TextStyle& style) = 0;
};

}  // namespace engine
