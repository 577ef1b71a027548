/*
 * Checks the order, removal and re-entrancy rules of `engine::Event` by comparing a journal of
 * calls with the expected list. Listeners and plain callbacks append to the one journal the
 * fixture owns, so the sequence of entries shows who was called and when. A listener can also be
 * armed with an action that changes or raises the event from inside its own call, which is how the
 * tests reach the cases where the list changes during a raise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Event.h"
#include "engine/core/Engine.h"

using Journal = std::vector<std::string>;

namespace {

// Writes its name into a journal when called, and can be told to change the
// event it is listening to while that event is being raised.
class Listener : public engine::Behaviour {
public:
    Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void OnRaised() {
        journal_.push_back(name_);
        // The action is cleared before it runs, so a nested raise that calls this listener again
        // does not start it a second time. The name is already in the journal by then, ahead of
        // whatever the action writes.
        if (duringRaise_) std::exchange(duringRaise_, nullptr)();
    }
    void OnOther() { journal_.push_back(name_ + ".other"); }
    void OnFruitAte(std::int32_t score, glm::vec3 at) {
        journal_.push_back(name_ + " " + std::to_string(score) + " " + std::to_string(static_cast<int>(at.x)));
    }
    void OnCreateBomb(std::int32_t count) { journal_.push_back(name_ + " " + std::to_string(count)); }

    // Runs once, inside this listener's next call.
    void DuringNextRaise(std::function<void()> action) { duringRaise_ = std::move(action); }

private:
    Journal& journal_;
    std::string name_;
    std::function<void()> duringRaise_;
};

// Listeners keep a reference to `journal`, so it is declared before `engine` and outlives the
// behaviours the engine holds.
struct Events : ::testing::Test {
    Journal journal;
    engine::Engine engine;
    engine::Event<> event;

    Listener& Make(const std::string& name) {
        return engine.CreateObject(name).AddComponent<Listener>(journal, name);
    }
    // Clears the journal first, so the result shows a single raise. Code running inside a raise
    // must call `event.Raise()` directly, or the outer raise's entries would be lost.
    Journal Raise() {
        journal.clear();
        event.Raise();
        return journal;
    }
};

}  // namespace

TEST_F(Events, CallsInOrderOfRegistrationAndDuplicatesTwice) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.AddListener(&a, &Listener::OnRaised);
    event.AddListener(&b, &Listener::OnRaised);
    event.AddListener(&a, &Listener::OnRaised);
    EXPECT_EQ(Raise(), (Journal{"a", "b", "a"}));
    EXPECT_EQ(Raise(), (Journal{"a", "b", "a"}));
}

TEST_F(Events, RemovingDropsEveryRegistrationOfThatMethodOnThatObjectOnly) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.AddListener(&a, &Listener::OnRaised);
    event.AddListener(&a, &Listener::OnOther);
    event.AddListener(&b, &Listener::OnRaised);
    event.AddListener(&a, &Listener::OnRaised);
    // One call drops both the first and the last registration, while the other method on `a` and
    // the same method on `b` stay. Repeating it below with nothing left to remove changes nothing.
    event.RemoveListener(&a, &Listener::OnRaised);
    EXPECT_EQ(Raise(), (Journal{"a.other", "b"}));
    event.RemoveListener(&a, &Listener::OnRaised);
    EXPECT_EQ(Raise(), (Journal{"a.other", "b"}));
}

TEST_F(Events, SkipsListenersOfDestroyedBehaviours) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.AddListener(&a, &Listener::OnRaised);
    event.AddListener(&b, &Listener::OnRaised);
    engine.Destroy(a.Owner());
    // The frame lets the destruction take effect; `a` was never removed from the event by hand.
    engine.Advance(0.02f);
    EXPECT_EQ(Raise(), (Journal{"b"}));
    // A new listener after the forgotten one still joins at the end.
    Listener& c = Make("c");
    event.AddListener(&c, &Listener::OnRaised);
    EXPECT_EQ(Raise(), (Journal{"b", "c"}));
}

TEST_F(Events, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    event.AddListener(&a, &Listener::OnRaised);
    event.AddListener(&b, &Listener::OnRaised);
    // The first raise began with a and b, so b is still called after its removal and c has to
    // wait. The second raise finds only c.
    a.DuringNextRaise([&] {
        event.RemoveListener(&a, &Listener::OnRaised);
        event.RemoveListener(&b, &Listener::OnRaised);
        event.AddListener(&c, &Listener::OnRaised);
    });
    EXPECT_EQ(Raise(), (Journal{"a", "b"}));
    EXPECT_EQ(Raise(), (Journal{"c"}));
}

TEST_F(Events, ARaiseFromInsideARaiseSeesTheListAsItsOwnStartLeftIt) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    event.AddListener(&a, &Listener::OnRaised);
    event.AddListener(&b, &Listener::OnRaised);
    // When a runs, the outer raise holds a and b. The action leaves a and c in the list, which is
    // what the inner raise calls, and then the outer one carries on with b although it is no
    // longer registered.
    a.DuringNextRaise([&] {
        event.RemoveListener(&b, &Listener::OnRaised);
        event.AddListener(&c, &Listener::OnRaised);
        journal.push_back("inner:");
        event.Raise();
        journal.push_back("outer:");
    });
    // The inner raise began after b left and c joined; the outer one before.
    EXPECT_EQ(Raise(), (Journal{"a", "inner:", "a", "c", "outer:", "b"}));
    EXPECT_EQ(Raise(), (Journal{"a", "c"}));
}

TEST_F(Events, ArgumentEventsPassTheirValuesToEveryListener) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    engine::Event<std::int32_t, glm::vec3> fruitAte;
    engine::Event<std::int32_t> createBomb;
    fruitAte.AddListener(&a, &Listener::OnFruitAte);
    fruitAte.AddListener(&b, &Listener::OnFruitAte);
    createBomb.AddListener(&b, &Listener::OnCreateBomb);
    fruitAte.Raise(10, glm::vec3(2.0f, 0.0f, 5.78f));
    createBomb.Raise(3);
    EXPECT_EQ(journal, (Journal{"a 10 2", "b 10 2", "b 3"}));
}

TEST_F(Events, CallbacksShareTheOrderAndTheRaiseRulesOfMemberListeners) {
    Listener& a = Make("a");
    const auto first = event.Add([&] { journal.push_back("first"); });
    event.AddListener(&a, &Listener::OnRaised);
    engine::Event<>::HandlerId second = 0;
    // `second` is declared beforehand because the callback captures it by reference and reads the
    // id only when raised, after this assignment.
    second = event.Add([&] {
        journal.push_back("second");
        event.Remove(first);
        event.Remove(second);
    });
    EXPECT_EQ(event.Count(), 3u);
    EXPECT_EQ(Raise(), (Journal{"first", "a", "second"}));
    EXPECT_EQ(Raise(), (Journal{"a"}));
    // An id that is not registered must be accepted quietly. `Clear` then drops the remaining
    // member listener, and raising the empty event calls nothing.
    event.Remove(12345);
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
    EXPECT_EQ(Raise(), Journal{});
}

// The first callback destroys the event while `Raise` is still running on it. The second is still
// called, so the raise must keep the callbacks it has yet to make alive independently of the event
// object.
TEST_F(Events, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto owned = std::make_unique<engine::Event<>>();
    owned->Add([&] {
        journal.push_back("drops the event");
        owned.reset();
    });
    owned->Add([&] { journal.push_back("still called"); });
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(journal, (Journal{"drops the event", "still called"}));
}
