/*
 * Turns UTF-8 text into an RGBA image, or just its size, with stb_truetype. Both public methods
 * take the same path: Open fetches the cached font, Decode makes code points, and Lay splits them
 * into lines and fills a Layout with scale, widths and heights. Rasterize then draws each glyph
 * into a one-byte coverage map and colours it at the end. Advance supplies the widths for wrapping
 * and alignment, and the pen in Rasterize must move by the same rule or glyphs would leave the
 * measured box.
 */
#include "platform/web/StbFontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/base/Log.h"

// stbtt_InitFont keeps a pointer into bytes rather than a copy, so bytes must stay unchanged for
// as long as info is used.
struct StbFontRasterizer::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// Invalid sequences read as U+FFFD, so a damaged label still shows.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the number of bytes that follow; -1 marks a stray
        // continuation byte or an impossible lead.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // The last continuation byte must lie inside the text; a single-byte character always
        // passes.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 =
            // 233, U+00E9.
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // not lost. A text ending in the cut-off pair E2 82 gives two U+FFFD.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace

// Defined here, where Font is complete, because destroying the map's unique_ptr needs the full
// type.
StbFontRasterizer::StbFontRasterizer() = default;
StbFontRasterizer::~StbFontRasterizer() = default;

// A failure is cached as a null pointer, so a bad path is read and logged once. Entries are not
// erased, so the returned pointer stays valid while the rasterizer lives.
const StbFontRasterizer::Font* StbFontRasterizer::Open(const std::string& path) {
    const auto found = fonts_.find(path);
    if (found != fonts_.end()) return found->second.get();
    auto font = std::make_unique<Font>();
    std::ifstream file(path, std::ios::binary);
    font->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) font->bytes.clear();
    // Index 0 picks the first font when the file is a collection.
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (font->bytes.empty()) {
        engine::Log::Error("Cannot open font '" + path + "': the file cannot be read");
        font.reset();
    } else if (offset < 0 || stbtt_InitFont(&font->info, font->bytes.data(), offset) == 0) {
        engine::Log::Error("Cannot open font '" + path + "': it is not a TrueType font");
        font.reset();
    }
    return fonts_.emplace(path, std::move(font)).first->second.get();
}

// Adds advances and pair kerning as floats and rounds up once at the end, so rounding errors do
// not pile up: two advances of 7.3 give 15, not 16. The last character has no kerning after it.
int StbFontRasterizer::Advance(const Font& font, std::u32string_view text, float scale) const {
    float x = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, static_cast<int>(text[i]), &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        if (i + 1 < text.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(text[i]),
                                                                  static_cast<int>(text[i + 1]))) * scale;
    }
    return static_cast<int>(std::ceil(x));
}

bool StbFontRasterizer::Lay(const Font& font, std::u32string_view text, const engine::TextStyle& style,
                            Layout& layout) const {
    if (style.pixelSize <= 0) {
        engine::Log::Error("Cannot use font '" + style.fontPath + "' at " + std::to_string(style.pixelSize) +
                           " pixels: the size must be positive");
        return false;
    }
    // The size is mapped to the font's em, not to its ascent-to-descent height.
    layout.scale = stbtt_ScaleForMappingEmToPixels(&font.info, static_cast<float>(style.pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    layout.ascent = static_cast<int>(std::round(static_cast<float>(ascent) * layout.scale));
    // The descent is normally negative, so subtracting it adds to the height. At scale 0.01,
    // ascent 900, descent -200 and gap 100 give an ascent of 9, a height of 11 and a line skip of
    // 12.
    const int height = static_cast<int>(std::round(static_cast<float>(ascent - descent) * layout.scale));
    layout.lineSkip = static_cast<int>(std::round(static_cast<float>(ascent - descent + gap) * layout.scale));
    std::size_t start = 0;
    // The test includes text.size() so that a trailing newline yields an empty last line: "a\n"
    // becomes two lines. It also means there is always at least one line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view rest = text.substr(start, end - start);
        // Wraps at the last space that keeps the line within the width; a
        // word wider than the width stands on a line of its own.
        while (style.wrapWidth > 0 && Advance(font, rest, layout.scale) > style.wrapWidth) {
            std::size_t cut = std::u32string_view::npos;
            // The first space is accepted even if the word before it is too wide; later ones only
            // while the line fits. With 10-pixel characters and a wrap width of 65, "aaa bb c" is
            // cut at index 6, as "aaa bb" takes 60.
            for (std::size_t space = rest.find(U' '); space != std::u32string_view::npos; space = rest.find(U' ', space + 1)) {
                if (cut != std::u32string_view::npos && Advance(font, rest.substr(0, space), layout.scale) > style.wrapWidth)
                    break;
                cut = space;
            }
            // Without a space nothing can be cut, and the loop would otherwise never end.
            if (cut == std::u32string_view::npos) break;
            layout.lines.push_back({std::u32string(rest.substr(0, cut)), 0});
            // The space at the cut belongs to neither line.
            rest = rest.substr(cut + 1);
        }
        layout.lines.push_back({std::u32string(rest), 0});
        start = end + 1;
    }
    for (Line& line : layout.lines) {
        line.width = Advance(font, line.text, layout.scale);
        layout.width = std::max(layout.width, line.width);
    }
    // The last line counts without the line gap: three lines with a skip of 12 and a height of 11
    // take 35 pixels.
    layout.height = layout.lineSkip * static_cast<int>(layout.lines.size() - 1) + height;
    return true;
}

// Uses the same layout as Rasterize, so the size matches the image drawn. Empty text, an unusable
// font or a size that is not positive gives zero.
glm::ivec2 StbFontRasterizer::Measure(std::string_view utf8, const engine::TextStyle& style) {
    const Font* font = Open(style.fontPath);
    Layout layout;
    if (font == nullptr || utf8.empty() || !Lay(*font, Decode(utf8), style, layout)) return glm::ivec2(0);
    return {layout.width, layout.height};
}

engine::Image StbFontRasterizer::Rasterize(std::string_view utf8, const engine::TextStyle& style) {
    const Font* font = Open(style.fontPath);
    Layout layout;
    if (font == nullptr || utf8.empty() || !Lay(*font, Decode(utf8), style, layout)) return {};
    if (layout.width <= 0 || layout.height <= 0) return {};
    std::vector<unsigned char> coverage(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const Line& line = layout.lines[l];
        // Room left beside this line: a 71-pixel line in a 100-pixel layout has 29, so it starts
        // at 14 when centred and at 29 when right-aligned.
        const int free = layout.width - line.width;
        float x = style.align == engine::TextAlign::Left ? 0.0f
                  : style.align == engine::TextAlign::Centre ? static_cast<float>(free / 2)
                                                              : static_cast<float>(free);
        const int baseline = layout.ascent + layout.lineSkip * static_cast<int>(l);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const int code = static_cast<int>(line.text[i]);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // The pen's fraction is rendered into the glyph and its whole part places the bitmap:
            // at 12.75 the glyph is drawn shifted by 0.75 from column 12.
            const float shift = x - std::floor(x);
            stbtt_GetCodepointBitmapBoxSubpixel(&font->info, code, layout.scale, layout.scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int left = static_cast<int>(std::floor(x)) + x0;
            // y0 is measured from the baseline with y growing downwards, so it is negative for the
            // parts above it.
            const int top = baseline + y0;
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                std::vector<unsigned char> glyph(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
                stbtt_MakeCodepointBitmapSubpixel(&font->info, glyph.data(), w, h, w, layout.scale, layout.scale, shift,
                                                  0.0f, code);
                for (int gy = 0; gy < h; ++gy) {
                    const int y = top + gy;
                    // Glyph outlines may reach beyond their advance or the font's ascent; pixels
                    // outside the image are dropped.
                    if (y < 0 || y >= layout.height) continue;
                    for (int gx = 0; gx < w; ++gx) {
                        const int px = left + gx;
                        if (px < 0 || px >= layout.width) continue;
                        unsigned char& cell = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width) +
                                                       static_cast<std::size_t>(px)];
                        // Neighbouring glyphs can overlap, so coverage adds up and stops at 255
                        // instead of wrapping.
                        cell = static_cast<unsigned char>(std::min(255, cell + glyph[static_cast<std::size_t>(gy * w + gx)]));
                    }
                }
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font->info, code, &advance, &bearing);
            x += static_cast<float>(advance) * layout.scale;
            if (i + 1 < line.text.size())
                x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font->info, code, static_cast<int>(line.text[i + 1]))) *
                     layout.scale;
        }
    }
    engine::Image image(layout.width, layout.height, engine::PixelFormat::Rgba8);
    std::uint8_t* out = image.Pixels().data();
    // Colour is written unscaled and coverage goes into alpha alone, so the result is not
    // premultiplied. Coverage 255 with a colour alpha of 128 gives 128.
    for (const unsigned char c : coverage) {
        *out++ = style.colour.r;
        *out++ = style.colour.g;
        *out++ = style.colour.b;
        *out++ = static_cast<std::uint8_t>(c * style.colour.a / 255);
    }
    return image;
}
