/*
 * Paints the screens' icons and artwork in code and hands them out as sprites by name. Work runs
 * in two stages: Paint draws everything into plain images without a renderer, then Build registers
 * those images as textures and records a sprite for each name in one shared table. Get reads that
 * table, so it finds pictures only after Build and until Clear. The small icons are packed into
 * one atlas, while the larger artworks each have their own texture. Within a drawing, later shapes
 * cover earlier ones, so the order of the calls matters.
 */
#include "content/art/ScreenArt.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "content/art/IconPainter.h"
#include "engine/platform/Renderer.h"

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265f;
constexpr int kIconSize = 128;
// The grid has 8 x 3 = 24 cells and the list in Paint fills 23 of them. A list of more than 24
// icons needs another row, or its last ones would fall outside the atlas.
constexpr int kAtlasColumns = 8;
constexpr int kAtlasRows = 3;
const vec4 kWhite(1.0f);

// Colour channels are given as 0 to 255 but alpha as 0 to 1, so half transparent is 0.5f, not 128.
vec4 Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

void Pause(IconPainter& p) {
    p.Box({0.24f, 0.18f}, {0.42f, 0.82f}, 0.05f, kWhite);
    p.Box({0.58f, 0.18f}, {0.76f, 0.82f}, 0.05f, kWhite);
}

void Play(IconPainter& p) { p.Polygon({{0.3f, 0.16f}, {0.3f, 0.84f}, {0.84f, 0.5f}}, kWhite); }

void Gear(IconPainter& p) {
    const vec2 c(0.5f);
    // Eight teeth stand 45 degrees apart. Each starts 0.2 from the centre, short of the ring's
    // radius of 0.24, so the ring drawn afterwards joins them into one piece.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const vec2 d(std::cos(a), std::sin(a));
        p.Line(c + d * 0.2f, c + d * 0.38f, 0.15f, kWhite);
    }
    p.Ring(c, 0.24f, 0.14f, kWhite);
}

void Trophy(IconPainter& p) {
    p.Polygon({{0.26f, 0.16f}, {0.74f, 0.16f}, {0.68f, 0.46f}, {0.5f, 0.58f}, {0.32f, 0.46f}}, kWhite);
    // Arc angles run counter-clockwise with pi/2 up, so pi/2 to 3pi/2 is the left half of a circle
    // and -pi/2 to pi/2 the right half: the two handles bulge away from the cup.
    p.Arc({0.27f, 0.32f}, 0.11f, 0.06f, kPi * 0.5f, kPi * 1.5f, kWhite);
    p.Arc({0.73f, 0.32f}, 0.11f, 0.06f, -kPi * 0.5f, kPi * 0.5f, kWhite);
    p.Box({0.45f, 0.56f}, {0.55f, 0.72f}, 0.0f, kWhite);
    p.Box({0.3f, 0.72f}, {0.7f, 0.84f}, 0.03f, kWhite);
}

void Share(IconPainter& p) {
    const vec2 a(0.28f, 0.5f), b(0.72f, 0.24f), c(0.72f, 0.76f);
    p.Line(a, b, 0.07f, kWhite);
    p.Line(a, c, 0.07f, kWhite);
    for (vec2 dot : {a, b, c}) p.Circle(dot, 0.12f, kWhite);
}

void Home(IconPainter& p) {
    p.Polygon({{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}}, kWhite);
    // The walls start at 0.46, above the roof's base at 0.5, so the overlap leaves no soft-edged
    // gap between the two shapes.
    p.Box({0.22f, 0.46f}, {0.78f, 0.86f}, 0.03f, kWhite);
}

void Restart(IconPainter& p) {
    // The arc runs from 45 to 342 degrees and leaves a gap of 63 degrees on the right. The
    // arrowhead sits on the 45 degree end.
    p.Arc({0.5f, 0.52f}, 0.28f, 0.11f, kPi * 0.25f, kPi * 1.9f, kWhite);
    p.Polygon({{0.62f, 0.1f}, {0.86f, 0.3f}, {0.58f, 0.4f}}, kWhite);
}

void Music(IconPainter& p) {
    p.Ellipse({0.32f, 0.74f}, {0.13f, 0.1f}, kWhite);
    p.Ellipse({0.72f, 0.66f}, {0.13f, 0.1f}, kWhite);
    // Each stem stands 0.11 right of its note's centre, just within the note's half width of 0.13,
    // so the two shapes overlap. The right note and the beam's right end are both 0.08 higher.
    p.Line({0.43f, 0.74f}, {0.43f, 0.22f}, 0.07f, kWhite);
    p.Line({0.83f, 0.66f}, {0.83f, 0.14f}, 0.07f, kWhite);
    p.Polygon({{0.4f, 0.18f}, {0.86f, 0.1f}, {0.86f, 0.24f}, {0.4f, 0.32f}}, kWhite);
}

void Sound(IconPainter& p) {
    p.Polygon({{0.12f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.12f, 0.62f}}, kWhite);
    p.Arc({0.5f, 0.5f}, 0.16f, 0.07f, -kPi * 0.3f, kPi * 0.3f, kWhite);
    p.Arc({0.5f, 0.5f}, 0.3f, 0.07f, -kPi * 0.3f, kPi * 0.3f, kWhite);
}

// A ball with the streaks of its speed behind it.
void Motion(IconPainter& p) {
    p.Circle({0.66f, 0.5f}, 0.2f, kWhite);
    p.Line({0.14f, 0.34f}, {0.4f, 0.34f}, 0.07f, kWhite);
    p.Line({0.08f, 0.5f}, {0.38f, 0.5f}, 0.07f, kWhite);
    p.Line({0.14f, 0.66f}, {0.4f, 0.66f}, 0.07f, kWhite);
}

// The tail should start a little inside the head, as the callers do: the left arrow's head ends at
// x = 0.5 and its tail starts at 0.45. Starting at the base itself could leave a seam.
void Arrow(IconPainter& p, vec2 tip, vec2 base1, vec2 base2, vec2 tailFrom, vec2 tailTo) {
    p.Polygon({tip, base1, base2}, kWhite);
    p.Line(tailFrom, tailTo, 0.2f, kWhite);
}

void Back(IconPainter& p) {
    p.Line({0.3f, 0.5f}, {0.8f, 0.5f}, 0.12f, kWhite);
    p.Line({0.24f, 0.5f}, {0.5f, 0.24f}, 0.12f, kWhite);
    p.Line({0.24f, 0.5f}, {0.5f, 0.76f}, 0.12f, kWhite);
}

void Person(IconPainter& p) {
    p.Circle({0.5f, 0.32f}, 0.17f, kWhite);
    // The ellipse reaches down to 0.84 + 0.26 = 1.10, past the picture's bottom edge, which cuts
    // it off flat as shoulders. Each icon is painted in its own image, so the overhang cannot
    // spill into a neighbouring atlas cell.
    p.Ellipse({0.5f, 0.84f}, {0.32f, 0.26f}, kWhite);
}

void Mail(IconPainter& p) {
    p.Box({0.12f, 0.24f}, {0.88f, 0.76f}, 0.06f, kWhite);
    const vec4 fold = Rgb(0, 0, 0, 0.35f);
    p.Line({0.16f, 0.3f}, {0.5f, 0.54f}, 0.05f, fold);
    p.Line({0.84f, 0.3f}, {0.5f, 0.54f}, 0.05f, fold);
}

void Globe(IconPainter& p) {
    const vec2 c(0.5f);
    p.Ring(c, 0.34f, 0.07f, kWhite);
    p.Line({0.16f, 0.5f}, {0.84f, 0.5f}, 0.06f, kWhite);
    p.Line({0.5f, 0.16f}, {0.5f, 0.84f}, 0.06f, kWhite);
    p.Arc({0.5f, 0.5f}, 0.34f, 0.06f, kPi * 0.62f, kPi * 1.38f, kWhite);
    // At 0.2 from the centre, a circle of radius 0.34 is about 0.275 wide to each side. These
    // lines reach 0.24, so they end at the ring without sticking out.
    p.Line({0.26f, 0.3f}, {0.74f, 0.3f}, 0.05f, kWhite);
    p.Line({0.26f, 0.7f}, {0.74f, 0.7f}, 0.05f, kWhite);
}

void Lock(IconPainter& p) {
    p.Arc({0.5f, 0.42f}, 0.17f, 0.08f, 0.0f, kPi, kWhite);
    // The arc ends at x = 0.5 - 0.17 = 0.33 and 0.67. The two legs carry it down to 0.5, and the
    // body, drawn last from 0.48, hides their ends.
    p.Line({0.33f, 0.42f}, {0.33f, 0.5f}, 0.08f, kWhite);
    p.Line({0.67f, 0.42f}, {0.67f, 0.5f}, 0.08f, kWhite);
    p.Box({0.22f, 0.48f}, {0.78f, 0.86f}, 0.06f, kWhite);
}

void Eye(IconPainter& p) {
    // The discs go from the largest to the smallest, and the highlight comes last. Any other order
    // would bury the inner ones.
    p.Circle({0.5f, 0.5f}, 0.46f, Rgb(20, 40, 30));
    p.Circle({0.5f, 0.5f}, 0.42f, Rgb(250, 250, 244));
    p.Circle({0.56f, 0.52f}, 0.22f, Rgb(60, 170, 90));
    p.Circle({0.57f, 0.53f}, 0.12f, Rgb(15, 20, 20));
    p.Circle({0.5f, 0.44f}, 0.06f, kWhite);
}

void StarShape(IconPainter& p, vec4 colour, float scale) {
    // A five-pointed star as five convex kites around its middle.
    const vec2 c(0.5f, 0.53f);
    const float outer = 0.46f * scale, inner = 0.19f * scale;
    // Points are 36 degrees apart, even k on the outer radius and odd k on the inner. Y grows
    // downwards here, so -pi/2 points up: k = 0 gives the top tip at (0.5, 0.53 - 0.46) = (0.5,
    // 0.07).
    auto at = [&](float r, int k) {
        const float a = -kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
        return c + r * vec2(std::cos(a), std::sin(a));
    };
    // The whole star is not convex, which Polygon requires, so each tip is its own kite. For i = 0
    // it joins the centre to points -1, 0 and 1.
    for (int i = 0; i < 5; ++i) p.Polygon({c, at(inner, 2 * i - 1), at(outer, 2 * i), at(inner, 2 * i + 1)}, colour);
}

void Star(IconPainter& p) {
    StarShape(p, Rgb(200, 120, 10), 1.0f);
    // The smaller star leaves a rim of the first one showing: its tips reach 0.46 * 0.82, about
    // 0.38, against 0.46.
    StarShape(p, Rgb(255, 204, 40), 0.82f);
}

void StarEmpty(IconPainter& p) {
    StarShape(p, Rgb(255, 255, 255, 0.55f), 1.0f);
    StarShape(p, Rgb(40, 60, 70, 0.9f), 0.8f);
}

void Snake(IconPainter& p) {
    const vec4 body = Rgb(92, 200, 96), shade = Rgb(50, 140, 70);
    const vec2 points[] = {{0.1f, 0.7f}, {0.25f, 0.55f}, {0.4f, 0.68f}, {0.55f, 0.52f}, {0.7f, 0.62f}, {0.84f, 0.45f}};
    // All the dark segments are drawn before any light one. In a single loop, the dark edge of
    // each segment would cover the light end of the one before it at the joint.
    for (std::size_t i = 0; i + 1 < std::size(points); ++i) p.Line(points[i], points[i + 1], 0.15f, shade);
    for (std::size_t i = 0; i + 1 < std::size(points); ++i) p.Line(points[i], points[i + 1], 0.11f, body);
    p.Circle({0.86f, 0.43f}, 0.11f, body);
    p.Circle({0.84f, 0.38f}, 0.04f, kWhite);
    p.Circle({0.92f, 0.41f}, 0.04f, kWhite);
    p.Circle({0.845f, 0.385f}, 0.02f, Rgb(10, 10, 10));
    p.Circle({0.925f, 0.415f}, 0.02f, Rgb(10, 10, 10));
    p.Circle({0.3f, 0.3f}, 0.06f, Rgb(230, 60, 60));
    p.Line({0.3f, 0.24f}, {0.33f, 0.2f}, 0.02f, Rgb(60, 120, 40));
}

// The board of an area seen from above: its checker of ground squares,
// the wall around it and a few of its obstacles.
void AreaBoard(IconPainter& p, vec4 light, vec4 dark, vec4 wall, const std::function<void(IconPainter&)>& pieces) {
    // The wall fills the whole picture, and the checker then covers 0.08 to 0.92, leaving a border
    // 0.08 wide. A cell is 0.84 / 8 = 0.105.
    p.Box({0.0f, 0.0f}, {1.0f, 1.0f}, 0.08f, wall);
    const int cells = 8;
    const float cell = 0.84f / static_cast<float>(cells);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            p.Box({0.08f + x * cell, 0.08f + y * cell}, {0.08f + (x + 1) * cell, 0.08f + (y + 1) * cell}, 0.0f,
                  (x + y) % 2 == 0 ? light : dark);
    pieces(p);
}

void Village(IconPainter& p) {
    AreaBoard(p, Rgb(126, 196, 92), Rgb(108, 178, 80), Rgb(130, 90, 55), [](IconPainter& q) {
        const vec4 roof = Rgb(196, 70, 52), wallColour = Rgb(240, 226, 196);
        q.Box({0.18f, 0.18f}, {0.38f, 0.38f}, 0.01f, wallColour);
        q.Polygon({{0.16f, 0.2f}, {0.28f, 0.12f}, {0.4f, 0.2f}, {0.4f, 0.28f}, {0.16f, 0.28f}}, roof);
        for (vec2 tree : {vec2(0.7f, 0.24f), vec2(0.62f, 0.7f), vec2(0.26f, 0.72f)}) {
            q.Circle(tree, 0.08f, Rgb(40, 110, 50));
            q.Circle(tree - vec2(0.02f), 0.05f, Rgb(70, 150, 70));
        }
        q.Line({0.48f, 0.46f}, {0.8f, 0.46f}, 0.03f, Rgb(150, 105, 60));
        q.Circle({0.78f, 0.8f}, 0.06f, Rgb(120, 120, 130));
        q.Circle({0.78f, 0.8f}, 0.035f, Rgb(60, 110, 190));
        q.Circle({0.5f, 0.6f}, 0.035f, Rgb(230, 60, 60));
        // The centres are 0.05 apart and the radius is 0.03, so the four dots overlap into one
        // body.
        for (int i = 0; i < 4; ++i) q.Circle({0.3f + 0.05f * i, 0.52f}, 0.03f, Rgb(92, 200, 96));
    });
}

void Egypt(IconPainter& p) {
    AreaBoard(p, Rgb(236, 204, 140), Rgb(222, 188, 122), Rgb(170, 120, 70), [](IconPainter& q) {
        const vec4 lit = Rgb(214, 170, 92), shade = Rgb(170, 124, 62);
        // The pyramid is seen from above: four triangles share the apex (0.28, 0.32), the middle
        // of its square base, and differ only in shade.
        q.Polygon({{0.16f, 0.2f}, {0.4f, 0.2f}, {0.28f, 0.32f}}, lit);
        q.Polygon({{0.16f, 0.44f}, {0.4f, 0.44f}, {0.28f, 0.32f}}, shade);
        q.Polygon({{0.16f, 0.2f}, {0.28f, 0.32f}, {0.16f, 0.44f}}, Rgb(196, 150, 80));
        q.Polygon({{0.4f, 0.2f}, {0.4f, 0.44f}, {0.28f, 0.32f}}, Rgb(150, 108, 52));
        q.Box({0.7f, 0.18f}, {0.76f, 0.3f}, 0.005f, Rgb(190, 150, 100));
        for (vec2 palm : {vec2(0.66f, 0.66f), vec2(0.24f, 0.74f)}) {
            for (int i = 0; i < 5; ++i) {
                const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
                q.Line(palm, palm + 0.08f * vec2(std::cos(a), std::sin(a)), 0.035f, Rgb(60, 140, 60));
            }
            q.Circle(palm, 0.02f, Rgb(110, 80, 40));
        }
        q.Circle({0.82f, 0.78f}, 0.045f, Rgb(230, 220, 200));
        q.Circle({0.5f, 0.6f}, 0.035f, Rgb(230, 60, 60));
        for (int i = 0; i < 4; ++i) q.Circle({0.56f + 0.05f * i, 0.46f}, 0.03f, Rgb(92, 200, 96));
    });
}

}  // namespace

// The table is created on first use, so it does not depend on the order in which static objects
// are initialised.
std::unordered_map<std::string, engine::Sprite>& ScreenArt::Library() {
    static std::unordered_map<std::string, engine::Sprite> library;
    return library;
}

ScreenArt::Pictures ScreenArt::Paint() {
    using Painting = std::function<void(IconPainter&)>;
    // The order here decides the atlas cell of each icon, and the names are the keys that Get
    // looks up. A repeated name would take a second cell, and the later picture would win in
    // Build.
    const std::vector<std::pair<std::string, Painting>> icons = {
        {"pause", Pause},
        {"play", Play},
        {"gear", Gear},
        {"trophy", Trophy},
        {"share", Share},
        {"home", Home},
        {"restart", Restart},
        {"music", Music},
        {"sound", Sound},
        {"motion", Motion},
        {"back", Back},
        {"person", Person},
        {"mail", Mail},
        {"globe", Globe},
        {"lock", Lock},
        {"eye", Eye},
        {"disc", [](IconPainter& p) { p.Circle({0.5f, 0.5f}, 0.49f, kWhite); }},
        {"star", Star},
        {"star_empty", StarEmpty},
        {"arrow_left", [](IconPainter& p) { Arrow(p, {0.12f, 0.5f}, {0.5f, 0.16f}, {0.5f, 0.84f}, {0.45f, 0.5f}, {0.84f, 0.5f}); }},
        {"arrow_right", [](IconPainter& p) { Arrow(p, {0.88f, 0.5f}, {0.5f, 0.16f}, {0.5f, 0.84f}, {0.55f, 0.5f}, {0.16f, 0.5f}); }},
        {"arrow_up", [](IconPainter& p) { Arrow(p, {0.5f, 0.12f}, {0.16f, 0.5f}, {0.84f, 0.5f}, {0.5f, 0.45f}, {0.5f, 0.84f}); }},
        {"arrow_down", [](IconPainter& p) { Arrow(p, {0.5f, 0.88f}, {0.16f, 0.5f}, {0.84f, 0.5f}, {0.5f, 0.55f}, {0.5f, 0.16f}); }},
    };
    auto paint = [](int size, const Painting& painting) {
        IconPainter painter(size);
        painting(painter);
        return painter.Take();
    };
    Pictures pictures;
    // The icons share one texture, so a row of buttons (their discs and
    // icons) is drawn in one go.
    pictures.atlas = engine::Image(kAtlasColumns * kIconSize, kAtlasRows * kIconSize, engine::PixelFormat::Rgba8);
    int slot = 0;
    for (const auto& [name, painting] : icons) {
        const engine::Image image = paint(kIconSize, painting);
        // Cells fill row by row. The icon "star" is slot 17, so its column is 17 % 8 = 1 and its
        // row 17 / 8 = 2, which puts its corner at (128, 256).
        const glm::ivec2 at((slot % kAtlasColumns) * kIconSize, (slot / kAtlasColumns) * kIconSize);
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) pictures.atlas.Set(at.x + x, at.y + y, image.At(x, y));
        pictures.icons.emplace_back(name, at);
        ++slot;
    }
    pictures.artworks.emplace_back("snake", paint(256, Snake));
    pictures.artworks.emplace_back("area_Village", paint(256, Village));
    pictures.artworks.emplace_back("area_Egypt", paint(256, Egypt));
    return pictures;
}

// Sprites keep the texture identifiers given by this renderer, so a new renderer needs another
// Build. Entries are replaced by name, and names absent from the new pictures stay until Clear.
void ScreenArt::Build(engine::Renderer& renderer, Pictures pictures) {
    const engine::TextureId atlasTexture = renderer.RegisterTexture(pictures.atlas);
    const glm::ivec2 atlasSize(pictures.atlas.Width(), pictures.atlas.Height());
    for (const auto& [name, at] : pictures.icons)
        Library()[name] = engine::Sprite::Part(atlasTexture, atlasSize, {at.x, at.y, kIconSize, kIconSize});
    for (const auto& [name, image] : pictures.artworks) {
        const engine::TextureId texture = renderer.RegisterTexture(image);
        Library()[name] = engine::Sprite::WholeTexture(texture, {image.Width(), image.Height()});
    }
}

void ScreenArt::Clear() { Library().clear(); }

engine::Sprite ScreenArt::Get(const std::string& name) {
    // An unknown name yields a default sprite. Using find instead of the index operator keeps a
    // failed lookup from adding an empty entry.
    const auto found = Library().find(name);
    return found == Library().end() ? engine::Sprite{} : found->second;
}
