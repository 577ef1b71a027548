#pragma once
#include <map>
#include <string>
#include <utility>

#include <SDL2/SDL_ttf.h>

#include "engine/platform/FontRasterizer.h"

// Text through SDL2_ttf, anti-aliased. Each font file is opened once per
// pixel size and kept; a font that cannot be opened is reported once and
// then yields empty images. Needs no window, so headless runs can use it.
class SdlFontRasterizer final : public engine::FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    engine::Image Rasterize(std::string_view utf8, const engine::TextStyle& style) override;
    glm::ivec2 Measure(std::string_view utf8, const engine::TextStyle& style) override;

private:
    // nullptr when the font cannot be used.
    TTF_Font* Font(const engine::TextStyle& style);

    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};
