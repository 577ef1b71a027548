#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// A rectangle of window pixels, GL's way: from the bottom-left corner, x0 and
// y0 inside, x1 and y1 just past it.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The parts of a window that must be drawn again, in square tiles: what
// changed since the picture the window holds. Marking rounds out to whole
// tiles, so a redraw covers every pixel a change touched.
class DamageGrid {
public:
    static constexpr int kTile = 32;

    // A grid over a window of this size with nothing damaged.
    void Reset(glm::ivec2 drawable);
    void MarkAll();
    void Mark(const PixelRect& rect);
    // Adds another grid's damage (of the same window).
    void Add(const DamageGrid& other);

    glm::ivec2 Size() const { return size_; }
    bool Any() const { return damaged_ > 0; }
    bool All() const { return damaged_ == columns_ * rows_; }
    // Whether any damaged tile lies under the rectangle.
    bool Touches(const PixelRect& rect) const;
    // The damaged tiles' bounds, cut to the window.
    PixelRect Bounds() const;
    // The damaged tiles as few rectangles (runs of a row, with the rows below
    // that have the same run), cut to the window.
    const std::vector<PixelRect>& Rects();
    // At most `most` rectangles over all the damage: Rects(), with the pair
    // whose bounding box adds the least merged into it until few enough are
    // left. The tiles they take in become damaged too, so a redraw of the
    // rectangles draws whatever touches them. They may overlap.
    const std::vector<PixelRect>& CoverWith(std::size_t most);
    // Pixels in damaged tiles, cut to the window.
    std::int64_t Pixels() const;

private:
    std::uint8_t& At(int column, int row) { return tiles_[static_cast<std::size_t>(row * columns_ + column)]; }
    std::uint8_t At(int column, int row) const { return tiles_[static_cast<std::size_t>(row * columns_ + column)]; }
    PixelRect TileSpan(int column0, int row0, int column1, int row1) const;
    // The tiles a rectangle lies over, cut to the grid: columns and rows
    // from the first to just past the last.
    struct TileRange {
        int column0, row0, column1, row1;
    };
    TileRange TilesUnder(const PixelRect& rect) const;

    glm::ivec2 size_{0};
    int columns_ = 0;
    int rows_ = 0;
    int damaged_ = 0;
    std::vector<std::uint8_t> tiles_;
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> open_;
};

}  // namespace engine
