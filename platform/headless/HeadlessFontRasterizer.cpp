#include "platform/headless/HeadlessFontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/LineBreaker.h"

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not start one.
int CountCharacters(std::string_view utf8) {
    // "é" is two bytes, C3 A9, and counts once.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

glm::ivec2 HeadlessFontRasterizer::Measure(std::string_view utf8, const engine::TextStyle& style) {
    if (utf8.empty()) return {0, 0};
    const int pixels = std::max(1, style.pixelSize);
    const int advance = std::max(1, static_cast<int>(std::lround(pixels * 0.6)));
    const std::string text = style.wrapWidth > 0 ? engine::LineBreaker::Break(utf8, style.wrapWidth, [advance](std::string_view line) {
        return CountCharacters(line) * advance;
    })
                                                 : std::string(utf8);
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= counts the empty line after a final newline: at size 20, "ab\n" measures 24 x 48, two
    // lines of 24.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, CountCharacters(std::string_view(text).substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    const int lineHeight = static_cast<int>(std::lround(pixels * 1.2));
    return {std::max(1, widest * advance), lines * lineHeight};
}

engine::Image HeadlessFontRasterizer::Rasterize(std::string_view utf8, const engine::TextStyle& style) {
    // Counted before the size check, so empty text counts too.
    ++rasterizeCalls_;
    const glm::ivec2 size = Measure(utf8, style);
    if (size.x <= 0 || size.y <= 0) return {};
    engine::Image image(size.x, size.y, engine::PixelFormat::Rgba8);
    // Alpha is 0 throughout: the image has the text's size and colour but shows no glyphs.
    image.Fill({style.colour.r, style.colour.g, style.colour.b, 0});
    return image;
}
