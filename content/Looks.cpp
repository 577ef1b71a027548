#include "content/Looks.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Renderer.h"
#include "engine/render/Primitives.h"
#include "game/core/Metrics.h"
#include "game/core/WorldBorders.h"

namespace {

using engine::Material;
using engine::MeshId;
using engine::Model;
namespace P = engine::Primitives;

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }

// Turns a primitive that stands along +Y so it stands towards the camera (-Z).
glm::mat4 Standing(const glm::mat4& place) {
    return place * glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
}

glm::mat4 Sized(const glm::mat4& place, glm::vec3 size) { return glm::scale(place, size); }

glm::vec4 Shade(glm::vec4 colour, float specular) { return {colour.r, colour.g, colour.b, specular}; }

// A body node: a green dome with a small light one on its top, as one mesh
// (white, full highlight: the shades hold the parts' own). Body nodes come by
// the hundred and software drawing pays per instance as well as per
// triangle. Seen from above, a dome looks like a whole sphere, and its base
// never shows. The small dome comes first, so the part of the large one
// under it fails the depth test instead of being lit and then covered.
// The dark rim every piece has on the board: a flat shape a little larger
// than the piece's footprint, just in front of the ground. It is what tells
// the piece from grass and sand by lightness alone, the way players who do
// not tell red from green (or blue from yellow) see it too; the piece keeps
// its own colours inside it.
const glm::vec4 kOutline = Rgb(26, 28, 24);
constexpr float kOutlineMargin = 0.05f;
// Local Z of the outline under a piece whose object stands at the board's
// height (the ground lies 0.15 behind it), and under an obstacle, whose
// visual is already moved back onto the ground.
constexpr float kOutlineZ = 0.14f;
constexpr float kObstacleOutlineZ = -0.005f;

engine::MeshData NodeDomes() {
    engine::MeshData mesh;
    mesh.Append(P::Hemisphere(0.5f, 12, 1, false),
                Sized(Standing(At(0, 0, kOutlineZ)), glm::vec3(0.3f + 2.0f * kOutlineMargin, 0.001f, 0.3f + 2.0f * kOutlineMargin)),
                Shade(kOutline, 0.0f));
    mesh.Append(P::Hemisphere(0.5f, 8, 2, false), Sized(Standing(At(0, 0, -0.23f)), glm::vec3(0.14f)),
                Shade(Rgb(150, 222, 120), 0.3f));
    mesh.Append(P::Hemisphere(0.5f, 10, 3, false), Sized(Standing(At(0, 0, -0.12f)), glm::vec3(0.3f)),
                Shade(Rgb(86, 190, 80), 0.35f));
    return mesh;
}

struct Meshes {
    engine::Renderer& r;
    MeshId unitBox, unitSphere, nodeDomes, smallSphere, unitCylinder, unitCone, unitPyramid, unitCapsule, disc, plate;
    explicit Meshes(engine::Renderer& renderer)
        : r(renderer),
          unitBox(r.RegisterMesh(P::Box(glm::vec3(1.0f)))),
          unitSphere(r.RegisterMesh(P::Sphere(0.5f, 14, 10))),
          nodeDomes(r.RegisterMesh(NodeDomes())),
          smallSphere(r.RegisterMesh(P::Sphere(0.5f, 10, 6))),
          unitCylinder(r.RegisterMesh(P::Cylinder(0.5f, 1.0f, 16))),
          unitCone(r.RegisterMesh(P::Cone(0.5f, 1.0f, 16))),
          unitPyramid(r.RegisterMesh(P::Pyramid(1.0f, 1.0f, 1.0f))),
          unitCapsule(r.RegisterMesh(P::Capsule(0.5f, 2.0f, 12, 4))),
          disc(r.RegisterMesh(P::Hemisphere(0.5f, 16, 1, false))),
          plate(r.RegisterMesh(P::Plane(1.0f, 1.0f))) {}
};

// A primitive standing on the board: its base at z = 0, rising to -height.
glm::mat4 Upright(float x, float y, float height, glm::vec3 size) {
    return Sized(Standing(At(x, y, -height * 0.5f)), size);
}

// Outlines in the X-Y plane facing the camera, for pieces that stand towards -Z.
void RoundOutline(Model& model, const Meshes& m, float diameter, float z) {
    const float size = diameter + 2.0f * kOutlineMargin;
    model.Add(m.disc, Sized(Standing(At(0, 0, z)), glm::vec3(size, 0.001f, size)), Material::Unlit(kOutline));
}

void SquareOutline(Model& model, const Meshes& m, glm::vec2 footprint, float z) {
    const glm::vec2 size = footprint + 2.0f * kOutlineMargin;
    model.Add(m.plate, Sized(Standing(At(0, 0, z)), glm::vec3(size.x, 1.0f, size.y)), Material::Unlit(kOutline));
}

Model SnakeNode(const Meshes& m) {
    Model model;
    model.Add(m.nodeDomes, glm::mat4(1.0f), Material::Lit(glm::vec4(1.0f), 1.0f));
    return model;
}

Model SnakeHead(const Meshes& m) {
    Model model;
    RoundOutline(model, m, 0.34f, kOutlineZ);
    model.Add(m.unitSphere, Sized(At(0, 0, -0.12f), glm::vec3(0.34f)), Material::Lit(Rgb(64, 168, 72), 0.35f));
    // Eyes look along the head's local +X; the snake turns the head with its direction.
    for (float side : {-1.0f, 1.0f}) {
        model.Add(m.smallSphere, Sized(At(0.07f, side * 0.085f, -0.26f), glm::vec3(0.12f)),
                  Material::Lit(Rgb(250, 250, 245), 0.5f));
        model.Add(m.smallSphere, Sized(At(0.1f, side * 0.09f, -0.31f), glm::vec3(0.06f)),
                  Material::Lit(Rgb(20, 20, 24), 0.6f));
    }
    return model;
}

Model Fruit(const Meshes& m) {
    Model model;  // upright along +Y: the spawner turns it to face the camera
    // Its outline lies in X-Z, under it once it is turned: the ground is at -Y.
    const float outline = 0.26f + 2.0f * kOutlineMargin;
    model.Add(m.disc, Sized(At(0, -kOutlineZ, 0), glm::vec3(outline, 0.001f, outline)), Material::Unlit(kOutline));
    model.Add(m.unitSphere, Sized(At(0, 0.02f, 0), glm::vec3(0.26f, 0.24f, 0.26f)),
              Material::Lit(Rgb(214, 38, 44), 0.6f));
    model.Add(m.unitCylinder, Sized(At(0, 0.16f, 0), glm::vec3(0.025f, 0.09f, 0.025f)), Material::Lit(Rgb(110, 70, 30)));
    model.Add(m.smallSphere, Sized(At(0.05f, 0.17f, 0), glm::vec3(0.09f, 0.03f, 0.05f)), Material::Lit(Rgb(70, 170, 60)));
    return model;
}

Model Bomb(const Meshes& m) {
    Model model;
    model.Add(m.unitSphere, Sized(At(0, 0, -0.13f), glm::vec3(0.27f)), Material::Lit(Rgb(38, 38, 46), 0.8f));
    model.Add(m.unitCylinder, Sized(Standing(At(0.06f, 0.06f, -0.28f)), glm::vec3(0.04f, 0.08f, 0.04f)),
              Material::Lit(Rgb(160, 140, 110)));
    Material spark = Material::Unlit(Rgb(255, 190, 60));
    spark.emissive = glm::vec3(0.6f, 0.3f, 0.0f);
    model.Add(m.smallSphere, Sized(At(0.08f, 0.08f, -0.33f), glm::vec3(0.07f)), spark);
    return model;
}

Model Spark(const Meshes& m, glm::vec4 colour) {
    Model model;
    Material glow = Material::Unlit(colour);
    model.Add(m.smallSphere, Sized(At(0, 0, -0.2f), glm::vec3(0.08f)), glow);
    return model;
}

// The ground: a checker of two shades, one cell per step of the snake,
// reaching from wall to wall. Each shade is one mesh of flat squares facing
// the camera, so the whole ground is two instances and every pixel of it is
// drawn once. It faces the light evenly and is drawn unlit, which is cheaper
// for software drawing.
Model Ground(const Meshes& m, glm::vec4 light, glm::vec4 dark) {
    const float cell = Metrics::NODE_LEN;
    const int columns = static_cast<int>(WorldBorders::PLAYGROUND_WIDTH / cell + 0.5f) + 1;
    const int rows = static_cast<int>(WorldBorders::PLAYGROUND_HEIGHT / cell + 0.5f) + 1;
    engine::MeshData shades[2];
    // Cells also fill the strip between the outermost cells and the walls.
    for (int row = -1; row <= rows; ++row) {
        for (int column = -1; column <= columns; ++column) {
            const glm::vec2 centre(WorldBorders::LEFT_POINT + cell * static_cast<float>(column),
                                   WorldBorders::BOTTOM_POINT + cell * static_cast<float>(row));
            engine::MeshData& mesh = shades[(row + column) % 2 == 0 ? 0 : 1];
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            const float h = cell * 0.5f;
            // Counter-clockwise as the camera sees it.
            for (const glm::vec2 corner : {glm::vec2(h, -h), glm::vec2(-h, -h), glm::vec2(-h, h), glm::vec2(h, h)}) {
                mesh.positions.emplace_back(centre + corner, 0.0f);
                mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
            }
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    Model model;
    model.Add(m.r.RegisterMesh(shades[0]), glm::mat4(1.0f), Material::Unlit(light * glm::vec4(0.92f, 0.92f, 0.92f, 1.0f)));
    model.Add(m.r.RegisterMesh(shades[1]), glm::mat4(1.0f), Material::Unlit(dark * glm::vec4(0.92f, 0.92f, 0.92f, 1.0f)));
    return model;
}

Model Fence(const Meshes& m, float length, glm::vec4 wood) {
    Model model;  // along X, centred
    SquareOutline(model, m, {length + 0.07f, 0.07f}, kObstacleOutlineZ);
    const int posts = std::max(2, static_cast<int>(length / 0.3f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        model.Add(m.unitBox, Upright(x, 0, 0.32f, glm::vec3(0.07f, 0.32f, 0.07f)), Material::Lit(wood));
    }
    for (float h : {0.12f, 0.24f})
        model.Add(m.unitBox, Sized(At(0, 0, -h), glm::vec3(length, 0.035f, 0.05f)), Material::Lit(wood * 1.1f));
    return model;
}

Model House(const Meshes& m) {
    Model model;  // 2x2 cells
    SquareOutline(model, m, glm::vec2(0.6f), kObstacleOutlineZ);
    model.Add(m.unitBox, Upright(0, 0, 0.36f, glm::vec3(0.52f, 0.36f, 0.52f)), Material::Lit(Rgb(236, 222, 190)));
    model.Add(m.unitPyramid, Sized(Standing(At(0, 0, -0.5f)), glm::vec3(0.6f, 0.28f, 0.6f)),
              Material::Lit(Rgb(184, 72, 52), 0.2f));
    model.Add(m.unitBox, Upright(0.12f, -0.265f, 0.2f, glm::vec3(0.1f, 0.2f, 0.02f)), Material::Lit(Rgb(110, 70, 40)));
    return model;
}

Model Tree(const Meshes& m) {
    Model model;
    RoundOutline(model, m, 0.3f, kObstacleOutlineZ);
    model.Add(m.unitCylinder, Upright(0, 0, 0.22f, glm::vec3(0.06f, 0.22f, 0.06f)), Material::Lit(Rgb(120, 80, 45)));
    model.Add(m.unitSphere, Sized(At(0, 0, -0.3f), glm::vec3(0.26f)), Material::Lit(Rgb(46, 130, 52), 0.1f));
    model.Add(m.unitSphere, Sized(At(0.05f, 0.04f, -0.4f), glm::vec3(0.17f)), Material::Lit(Rgb(70, 160, 64), 0.1f));
    return model;
}

Model Well(const Meshes& m) {
    Model model;
    RoundOutline(model, m, 0.3f, kObstacleOutlineZ);
    model.Add(m.unitCylinder, Upright(0, 0, 0.14f, glm::vec3(0.24f, 0.14f, 0.24f)), Material::Lit(Rgb(150, 150, 156)));
    model.Add(m.unitCylinder, Upright(0, 0, 0.145f, glm::vec3(0.16f, 0.145f, 0.16f)), Material::Lit(Rgb(40, 60, 110), 0.7f));
    for (float side : {-1.0f, 1.0f})
        model.Add(m.unitBox, Upright(side * 0.11f, 0, 0.34f, glm::vec3(0.03f, 0.34f, 0.03f)), Material::Lit(Rgb(110, 75, 40)));
    model.Add(m.unitPyramid, Sized(Standing(At(0, 0, -0.4f)), glm::vec3(0.3f, 0.1f, 0.22f)), Material::Lit(Rgb(170, 70, 50)));
    return model;
}

Model Pyramid(const Meshes& m) {
    Model model;  // 2x2 cells
    SquareOutline(model, m, glm::vec2(0.56f), kObstacleOutlineZ);
    model.Add(m.unitPyramid, Sized(Standing(At(0, 0, -0.26f)), glm::vec3(0.56f, 0.52f, 0.56f)),
              Material::Lit(Rgb(222, 186, 120), 0.1f));
    model.Add(m.unitPyramid, Sized(Standing(At(0, 0, -0.47f)), glm::vec3(0.12f, 0.1f, 0.12f)),
              Material::Lit(Rgb(240, 210, 110), 0.6f));
    return model;
}

Model Obelisk(const Meshes& m) {
    Model model;
    SquareOutline(model, m, glm::vec2(0.22f), kObstacleOutlineZ);
    model.Add(m.unitBox, Upright(0, 0, 0.05f, glm::vec3(0.22f, 0.05f, 0.22f)), Material::Lit(Rgb(180, 150, 110)));
    model.Add(m.unitBox, Sized(Standing(At(0, 0, -0.3f)), glm::vec3(0.12f, 0.5f, 0.12f)), Material::Lit(Rgb(200, 170, 120)));
    model.Add(m.unitPyramid, Sized(Standing(At(0, 0, -0.6f)), glm::vec3(0.12f, 0.1f, 0.12f)), Material::Lit(Rgb(235, 200, 90), 0.6f));
    return model;
}

Model Palm(const Meshes& m) {
    Model model;
    RoundOutline(model, m, 0.34f, kObstacleOutlineZ);
    model.Add(m.unitCylinder, Upright(0, 0, 0.34f, glm::vec3(0.05f, 0.34f, 0.05f)), Material::Lit(Rgb(150, 110, 60)));
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i) + 10.0f);
        model.Add(m.smallSphere, Sized(At(0.09f * std::cos(a), 0.09f * std::sin(a), -0.36f), glm::vec3(0.16f, 0.16f, 0.04f)),
                  Material::Lit(Rgb(60, 150, 70), 0.1f));
    }
    return model;
}

Model Column(const Meshes& m) {
    Model model;
    SquareOutline(model, m, glm::vec2(0.24f), kObstacleOutlineZ);
    model.Add(m.unitBox, Upright(0, 0, 0.04f, glm::vec3(0.24f, 0.04f, 0.24f)), Material::Lit(Rgb(210, 190, 150)));
    model.Add(m.unitCylinder, Upright(0, 0, 0.4f, glm::vec3(0.14f, 0.4f, 0.14f)), Material::Lit(Rgb(230, 212, 170)));
    model.Add(m.unitBox, Sized(At(0, 0, -0.42f), glm::vec3(0.22f, 0.22f, 0.04f)), Material::Lit(Rgb(210, 190, 150)));
    return model;
}

Model Wall(const Meshes& m, glm::vec4 colour, glm::vec4 cap) {
    Model model;  // a unit block, scaled by its object to the wall's length
    model.Add(m.unitBox, Sized(At(0, 0, -0.15f), glm::vec3(1.0f, 1.0f, 0.3f)), Material::Lit(colour, 0.1f));
    model.Add(m.unitBox, Sized(At(0, 0, -0.31f), glm::vec3(1.0f, 1.0f, 0.04f)), Material::Lit(cap, 0.1f));
    return model;
}

}  // namespace

std::unordered_map<std::string, Model>& Looks::Library() {
    static std::unordered_map<std::string, Model> library;
    return library;
}

void Looks::Clear() { Library().clear(); }

glm::vec4 Looks::Surroundings(const std::string& area) {
    return area == "Egypt" ? Rgb(190, 150, 96) : Rgb(70, 120, 60);
}

const Model& Looks::Get(const std::string& name) {
    static const Model empty;
    auto found = Library().find(name);
    return found == Library().end() ? empty : found->second;
}

void Looks::Build(engine::Renderer& renderer) {
    Meshes m(renderer);
    auto& lib = Library();
    lib.clear();
    lib["SnakeHead"] = SnakeHead(m);
    lib["SnakeNode"] = SnakeNode(m);
    lib["Fruit"] = Fruit(m);
    lib["Bomb"] = Bomb(m);
    lib["HitSpark"] = Spark(m, Rgb(255, 170, 60));
    lib["HitSmoke"] = Spark(m, Rgb(90, 90, 96));
    lib["Fence"] = Fence(m, 0.84f, Rgb(150, 105, 62));
    lib["House"] = House(m);
    lib["Tree"] = Tree(m);
    lib["Well"] = Well(m);
    lib["Pyramid"] = Pyramid(m);
    lib["Obelisk"] = Obelisk(m);
    lib["Palm"] = Palm(m);
    lib["Column"] = Column(m);
    lib["VillageGround"] = Ground(m, Rgb(118, 182, 84), Rgb(106, 170, 76));
    lib["EgyptGround"] = Ground(m, Rgb(234, 206, 148), Rgb(224, 194, 136));
    // Walls darker than the board inside them, by lightness as much as by hue.
    lib["VillageWall"] = Wall(m, Rgb(84, 56, 34), Rgb(100, 68, 40));
    lib["EgyptWall"] = Wall(m, Rgb(112, 80, 48), Rgb(128, 94, 56));
}
