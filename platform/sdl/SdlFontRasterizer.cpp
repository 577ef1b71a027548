/*
 * Turns UTF-8 text into RGBA images and sizes through SDL2_ttf. Rasterize and Measure both get
 * their font from Font, which caches one result per path and pixel size. Rasterize breaks the
 * lines, has the library draw them and copies the surface into an Image; Measure goes through
 * Rasterize when there may be several lines. The constructor starts the library, and the
 * destructor closes the cached fonts before stopping it.
 */
#include "platform/sdl/SdlFontRasterizer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/LineBreaker.h"

SdlFontRasterizer::SdlFontRasterizer() {
    started_ = TTF_Init() == 0;
    if (!started_) {
        engine::Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    }
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts must be closed while the library is still running; null entries are fonts that failed
    // to open.
    for (const auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (started_) {
        TTF_Quit();
    }
}

TTF_Font* SdlFontRasterizer::Font(const engine::TextStyle& style) {
    if (!started_) {
        return nullptr;
    }
    // The size is part of the key because a font is opened at one pixel size.
    const auto key = std::make_pair(style.fontPath, style.pixelSize);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = nullptr;
    if (style.pixelSize <= 0) {
        engine::Log::Error("Cannot use font '" + style.fontPath + "' at " + std::to_string(style.pixelSize) +
                           " pixels: the size must be positive");
    } else {
        font = TTF_OpenFont(style.fontPath.c_str(), style.pixelSize);
        if (font == nullptr) {
            engine::Log::Error("Cannot open font '" + style.fontPath + "': " + TTF_GetError());
        }
    }
    // A failure is stored as null too, so the next call with this key returns at the lookup
    // without opening or logging again.
    fonts_.emplace(key, font);
    return font;
}

engine::Image SdlFontRasterizer::Rasterize(std::string_view utf8, const engine::TextStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || utf8.empty()) {
        return {};
    }
    // Alignment is state of the cached font, shared by all styles with the same path and size, so
    // it is set again before each drawing.
    switch (style.align) {
        case engine::TextAlign::Left: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT); break;
        case engine::TextAlign::Centre: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER); break;
        case engine::TextAlign::Right: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT); break;
    }
    // The lines are broken here, at spaces and within links at their parts;
    // the font library then breaks only at the '\n's.
    const std::string text = style.wrapWidth > 0 ? engine::LineBreaker::Break(utf8, style.wrapWidth, [font](std::string_view line) {
        // The width stays 0 for an empty line. The copy into a string supplies the terminating
        // null that a string_view may lack.
        int width = 0;
        if (!line.empty()) TTF_SizeUTF8(font, std::string(line).c_str(), &width, nullptr);
        return width;
    })
                                                 : std::string(utf8);
    const SDL_Color colour{style.colour.r, style.colour.g, style.colour.b, style.colour.a};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
    if (rendered == nullptr) {
        engine::Log::Error("Cannot draw text with font '" + style.fontPath + "': " + TTF_GetError());
        return {};
    }
    // SDL_PIXELFORMAT_RGBA32 is R, G, B, A in memory whatever the byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the first one is freed here whether or not that
    // succeeded.
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        engine::Log::Error(std::string("Cannot convert drawn text: ") + SDL_GetError());
        return {};
    }
    engine::Image image(rgba->w, rgba->h, engine::PixelFormat::Rgba8);
    SDL_LockSurface(rgba);
    // Rows are copied singly because SDL may pad them: with a pitch of 16 bytes, row 2 starts at
    // byte 32 even if its pixels fill only 12.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Row(y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    image.RowBytes());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

glm::ivec2 SdlFontRasterizer::Measure(std::string_view utf8, const engine::TextStyle& style) {
    TTF_Font* font = Font(style);
    if (font == nullptr || utf8.empty()) {
        return glm::ivec2(0);
    }
    // Several lines are measured by drawing them: SDL2_ttf sizes single
    // lines only.
    if (style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos) {
        // A wrap width alone leads here, as breaking may turn one line into several. The size then
        // matches what Rasterize returns, at the cost of a full drawing.
        const engine::Image image = Rasterize(utf8, style);
        return {image.Width(), image.Height()};
    }
    glm::ivec2 size(0);
    // A single unwrapped line is sized from the font alone, without making a surface.
    if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &size.x, &size.y) != 0) {
        engine::Log::Error("Cannot measure text with font '" + style.fontPath + "': " + TTF_GetError());
        return glm::ivec2(0);
    }
    return size;
}
