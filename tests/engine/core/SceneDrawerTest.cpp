// What the scene drawer gathers after the scenes change between frames: it
// keeps up with models and sprites that come, go, move to another scene or
// wake with their objects, and keeps them in the order of the scene's objects
// whichever came first. Each model is told apart by its tint's red.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ModelRenderer.h"
#include "engine/core/SceneDrawer.h"
#include "engine/core/SpriteRenderer.h"
#include "platform/headless/HeadlessRenderer.h"

using namespace engine;

namespace {

constexpr int kLevel = 1;

struct Board {
    Engine engine;
    std::map<std::string, SceneObject*> objects;

    Board() {
        engine.RegisterScene(kLevel, "Level", [](Scene&) {});
        Scene* level = engine.LoadSceneNow(kLevel);
        for (const char* name : {"a", "b", "c"}) objects[name] = &engine.CreateObject(name, level);
        AddModel("b", 2.0f);
        // The scene of the objects that outlive scene changes is there from the start.
        engine.MarkSurviveSceneChanges(engine.CreateObject("kept before", level));
    }
    void AddModel(const std::string& name, float red) {
        Model model;
        model.Add(1, glm::mat4(1.0f), Material{});
        objects.at(name)->AddComponent<ModelRenderer>(model).SetTint({red, 1.0f, 1.0f, 1.0f});
    }
};

// The reds of the models in a frame, in its order.
std::vector<float> Reds(const RenderFrame& frame) {
    std::vector<float> reds;
    for (const MeshDraw& mesh : frame.meshes) reds.push_back(mesh.colour.r);
    return reds;
}

struct Case {
    const char* name;
    std::function<void(Board&)> change;
    std::vector<float> drawn;
    std::size_t sprites;
};

}  // namespace

TEST(SceneDrawer, FollowsTheScenesFromOneFrameToTheNext) {
    const std::vector<Case> cases = {
        {"nothing changed", [](Board&) {}, {2.0f}, 0},
        {"a model on an earlier object comes first", [](Board& b) { b.AddModel("a", 1.0f); }, {1.0f, 2.0f}, 0},
        {"a model on a later object comes after", [](Board& b) { b.AddModel("c", 3.0f); }, {2.0f, 3.0f}, 0},
        {"a second model on the same object", [](Board& b) { b.AddModel("b", 4.0f); }, {2.0f, 4.0f}, 0},
        {"a model on a new object", [](Board& b) {
             b.objects["d"] = &b.engine.CreateObject("d", b.engine.GetScene(kLevel));
             b.AddModel("d", 5.0f);
         }, {2.0f, 5.0f}, 0},
        {"a sprite beside the model", [](Board& b) { b.objects.at("a")->AddComponent<SpriteRenderer>(); }, {2.0f}, 1},
        {"its object destroyed", [](Board& b) {
             b.engine.Destroy(*b.objects.at("b"));
             b.engine.Advance(0.01f);
         }, {}, 0},
        {"its object put to sleep", [](Board& b) { b.objects.at("b")->SetActive(false); }, {}, 0},
        {"its object woken again", [](Board& b) {
             b.objects.at("b")->SetActive(false);
             b.objects.at("b")->SetActive(true);
         }, {2.0f}, 0},
        {"turned off", [](Board& b) { b.objects.at("b")->GetComponent<ModelRenderer>()->SetEnabled(false); }, {}, 0},
        {"its object kept through scene changes", [](Board& b) {
             b.engine.MarkSurviveSceneChanges(*b.objects.at("b"));
         }, {2.0f}, 0},
        {"kept, and its old scene unloaded", [](Board& b) {
             b.AddModel("c", 3.0f);
             b.engine.MarkSurviveSceneChanges(*b.objects.at("b"));
             b.engine.UnloadSceneInBackground(kLevel);
             b.engine.Advance(0.01f);
         }, {2.0f}, 0},
        {"its scene unloaded", [](Board& b) {
             b.engine.UnloadSceneInBackground(kLevel);
             b.engine.Advance(0.01f);
         }, {}, 0},
    };
    for (const Case& c : cases) {
        Board board;
        HeadlessRenderer renderer;
        SceneDrawer drawer(renderer, nullptr);
        // A frame gathered before the change, as every frame of the game is.
        RenderFrame before;
        drawer.Collect(board.engine, before);
        ASSERT_EQ(Reds(before), std::vector<float>{2.0f}) << c.name;
        c.change(board);
        RenderFrame after;
        drawer.Collect(board.engine, after);
        EXPECT_EQ(Reds(after), c.drawn) << c.name;
        EXPECT_EQ(after.sprites.size(), c.sprites) << c.name;
    }
}
