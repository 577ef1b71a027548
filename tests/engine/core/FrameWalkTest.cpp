#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using engine::Behaviour;
using engine::Engine;
using Journal = std::vector<std::string>;

namespace {

// A behaviour with no frame hooks of its own, like most of the screens' widgets.
class Still : public Behaviour {};

// Notes its frame hooks; on its frame it may switch another behaviour.
class Ticking : public Behaviour {
public:
    Ticking(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    Behaviour* toggles = nullptr;
    void OnFrame() override {
        journal_.push_back(label_ + ":frame");
        if (toggles) toggles->SetEnabled(!toggles->Enabled());
    }
    void OnAfterFrame() override { journal_.push_back(label_ + ":after"); }

private:
    Journal& journal_;
    std::string label_;
};

// Only a physics step hook.
class Stepping : public Behaviour {
public:
    explicit Stepping(Journal& journal) : journal_(journal) {}
    void OnPhysicsStep() override { journal_.push_back("stepping:physics"); }

private:
    Journal& journal_;
};

}  // namespace

// Hook-less behaviours are skipped in runs of any length; the behaviours
// with hooks keep their order, and a switch made by a hook shows in the same
// walk for the behaviours after it.
TEST(FrameWalk, OnlyBehavioursWithHooksAreCalledInOrderAndSwitchesShowAtOnce) {
    Journal journal;
    Engine engine;
    engine::SceneObject& object = engine.CreateObject("walk");
    // Positions 0..39: Ticking ones at 3, 8, 9, 17 and 31, Stepping at 24.
    std::vector<Ticking*> ticking;
    for (int i = 0; i < 40; ++i) {
        if (i == 3 || i == 8 || i == 9 || i == 17 || i == 31)
            ticking.push_back(&object.AddComponent<Ticking>(journal, "t" + std::to_string(i)));
        else if (i == 24)
            object.AddComponent<Stepping>(journal);
        else
            object.AddComponent<Still>();
    }
    engine.Advance(0.02f);
    EXPECT_EQ(journal, (Journal{"stepping:physics", "t3:frame", "t8:frame", "t9:frame", "t17:frame", "t31:frame",
                                "t3:after", "t8:after", "t9:after", "t17:after", "t31:after"}));
    journal.clear();

    // t8 switches t31 off, later in the same walk, then on again next frame.
    ticking[1]->toggles = ticking[4];
    engine.Advance(0.02f);
    EXPECT_EQ(journal, (Journal{"stepping:physics", "t3:frame", "t8:frame", "t9:frame", "t17:frame", "t3:after",
                                "t8:after", "t9:after", "t17:after"}));
    journal.clear();
    engine.Advance(0.02f);
    EXPECT_EQ(journal, (Journal{"stepping:physics", "t3:frame", "t8:frame", "t9:frame", "t17:frame", "t31:frame",
                                "t3:after", "t8:after", "t9:after", "t17:after", "t31:after"}));
}
