// The canvases that draw, asked for again after the scenes change between
// frames: the list keeps up with canvases that come, go, move to another
// scene, sleep, turn off, end up below another canvas or change their sort
// order, and keeps equal orders in the order of the scenes' objects.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasList.h"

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
        // The scene of the objects that outlive scene changes is there from the start.
        engine.MarkSurviveSceneChanges(engine.CreateObject("kept before", level));
        objects.at("a")->AddComponent<Canvas>();
        objects.at("c")->AddComponent<Canvas>();
    }
    Canvas& CanvasOf(const std::string& name) { return *objects.at(name)->GetComponent<Canvas>(); }
};

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> names;
    for (const Canvas* canvas : canvases) names.push_back(canvas->Owner().Name());
    return names;
}

struct Case {
    const char* name;
    std::function<void(Board&)> change;
    std::vector<std::string> drawn;
};

}  // namespace

TEST(CanvasList, FollowsTheScenesFromOneFrameToTheNext) {
    using List = std::vector<std::string>;
    const std::vector<Case> cases = {
        {"nothing changed", [](Board&) {}, List{"a", "c"}},
        {"a canvas on an object between them", [](Board& b) { b.objects.at("b")->AddComponent<Canvas>(); },
         List{"a", "b", "c"}},
        {"a canvas sorted before them on a new object", [](Board& b) {
             b.engine.CreateObject("d", b.engine.GetScene(kLevel)).AddComponent<Canvas>().SetSortOrder(-1);
         }, List{"d", "a", "c"}},
        {"a sort order raised", [](Board& b) { b.CanvasOf("a").SetSortOrder(1); }, List{"c", "a"}},
        {"an object put to sleep", [](Board& b) { b.objects.at("a")->SetActive(false); }, List{"c"}},
        {"a canvas turned off", [](Board& b) { b.CanvasOf("c").SetEnabled(false); }, List{"a"}},
        {"a canvas put below another", [](Board& b) {
             b.objects.at("c")->GetTransform().SetParent(&b.objects.at("a")->GetTransform());
         }, List{"a"}},
        {"an object destroyed", [](Board& b) {
             b.engine.Destroy(*b.objects.at("a"));
             b.engine.Advance(0.01f);
         }, List{"c"}},
        {"an object kept through scene changes", [](Board& b) {
             b.engine.MarkSurviveSceneChanges(*b.objects.at("a"));
         }, List{"c", "a"}},
        {"kept, and its old scene unloaded", [](Board& b) {
             b.engine.MarkSurviveSceneChanges(*b.objects.at("a"));
             b.engine.UnloadSceneInBackground(kLevel);
             b.engine.Advance(0.01f);
         }, List{"a"}},
        {"the scene unloaded and loaded again", [](Board& b) {
             b.engine.UnloadSceneInBackground(kLevel);
             b.engine.Advance(0.01f);
             b.engine.CreateObject("e", b.engine.LoadSceneNow(kLevel)).AddComponent<Canvas>();
         }, List{"e"}},
    };
    for (const Case& c : cases) {
        Board board;
        CanvasList list;
        std::vector<Canvas*> drawn;
        // Asked once before the change, as on every frame of the game.
        list.Active(board.engine, drawn);
        ASSERT_EQ(Names(drawn), (List{"a", "c"})) << c.name;
        c.change(board);
        list.Active(board.engine, drawn);
        EXPECT_EQ(Names(drawn), c.drawn) << c.name;
    }
}
