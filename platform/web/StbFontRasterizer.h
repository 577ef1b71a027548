#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FontRasterizer.h"

struct stbtt_fontinfo;

// Text drawn with stb_truetype, laid out as the desktop lays it out: a
// font's pixel size is its em, lines are one line skip apart (ascent,
// descent and line gap), long lines wrap at spaces, and each line is aligned
// within the widest. Fonts are read once per file and kept.
class StbFontRasterizer final : public engine::FontRasterizer {
public:
    StbFontRasterizer();
    ~StbFontRasterizer() override;
    StbFontRasterizer(const StbFontRasterizer&) = delete;
    StbFontRasterizer& operator=(const StbFontRasterizer&) = delete;

    engine::Image Rasterize(std::string_view utf8, const engine::TextStyle& style) override;
    glm::ivec2 Measure(std::string_view utf8, const engine::TextStyle& style) override;

private:
    struct Font;
    struct Line {
        std::u32string text;
        int width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int lineSkip = 0;
        float scale = 0.0f;
        int ascent = 0;
    };

    // Null (logged once) when the file cannot be read or is no font.
    const Font* Open(const std::string& path);
    bool Lay(const Font& font, std::u32string_view text, const engine::TextStyle& style, Layout& layout) const;
    int Advance(const Font& font, std::u32string_view text, float scale) const;

    std::map<std::string, std::unique_ptr<Font>> fonts_;
};
