#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/FontRasterizer.h"
#include "engine/render/RenderIds.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextTextureStore;

enum class VerticalAlign { Top, Middle, Bottom };

// A text label. The text is rasterised once into a texture of its own, in
// white, at its size in viewport pixels (size in canvas units times the
// canvas's scale factor); the label's colour tints the quad. It is made
// again only when the text, font, pixel size, alignment or wrap width
// change, never because of colour, alpha or scale (scaling a label stretches
// its texture). The texture is sized to the text and placed inside the
// label's rectangle by the alignment; it may overflow the rectangle.
class Text final : public Graphic {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    Text() = default;
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string path) { font_ = std::move(path); }
    // Canvas units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align) { align_ = align; }
    VerticalAlign VerticalAlignment() const { return verticalAlign_; }
    void SetVerticalAlignment(VerticalAlign align) { verticalAlign_ = align; }
    // Wraps lines at spaces (a long link at its parts) to the rectangle's width;
    // otherwise lines break only at '\n'.
    bool Wraps() const { return wrap_; }
    void SetWraps(bool wrap) { wrap_ = wrap; }

    // The texture last drawn, and its size in pixels; none before the first
    // drawing or for empty text.
    TextureId Texture() const { return texture_; }
    glm::ivec2 TextureSize() const { return textureSize_; }

    void AppendQuads(CanvasPainter& painter, const LayoutFrame& frame, float groupAlpha) override;
    // Rasterises the texture as the painter's canvas would draw it, for a
    // label on a screen not shown yet, so the screen's first frame finds it
    // made. A label that wraps needs its layout and waits for its first
    // drawing.
    void Prepare(CanvasPainter& painter);

private:
    int PixelSize(float scale) const;
    // Rasterises again if what the texture shows is out of date.
    void Refresh(const std::shared_ptr<TextTextureStore>& store, int pixelSize, int wrapWidth);
    void ReleaseTexture();

    std::string text_;
    std::string font_ = kDefaultFont;
    float fontSize_ = 48.0f;
    TextAlign align_ = TextAlign::Centre;
    VerticalAlign verticalAlign_ = VerticalAlign::Middle;
    bool wrap_ = false;

    // What the texture shows, to tell when it must be made again.
    struct Shown {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
    };
    std::optional<Shown> shown_;
    TextTextureStore* storeUsed_ = nullptr;
    std::weak_ptr<TextTextureStore> store_;
    TextureId texture_ = kNoTexture;
    glm::ivec2 textureSize_{0};
};

}  // namespace engine
