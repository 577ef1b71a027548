/*
 * Feeds made-up pointer events to SwipeSteering and compares the arrow keys it returns. At builds
 * one event, and Stroke strings them into a press, moves and a release, collecting the turns. The
 * tests cover direction, the minimum distance, one turn per stroke, the playing flag and which
 * pointer owns the stroke.
 */
#include "app/session/SwipeSteering.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::PlatformEvent;
using engine::PlatformEventType;

constexpr float kWidth = 400.0f;  // a tenth of it, 40, makes a swipe

PlatformEvent At(PlatformEventType type, int pointer, float x, float y) {
    return PlatformEvent::Pointer(type, pointer, {x, y});
}

// The turns a stroke from (100, 100) through each point makes.
std::vector<Key> Stroke(SwipeSteering& swipe, const std::vector<glm::vec2>& points, bool playing = true, int pointer = 1) {
    std::vector<Key> turns;
    const auto see = [&](const PlatformEvent& event) {
        if (const std::optional<Key> turn = swipe.See(event, kWidth, playing)) turns.push_back(*turn);
    };
    see(At(PlatformEventType::PointerDown, pointer, 100, 100));
    // The last point is sent as the release, so a stroke with one point has no move at all and
    // must turn on the release itself.
    for (std::size_t i = 0; i < points.size(); ++i)
        see(At(i + 1 < points.size() ? PlatformEventType::PointerMove : PlatformEventType::PointerUp, pointer,
               points[i].x, points[i].y));
    return turns;
}

TEST(SwipeSteering, AStrokeTurnsTheWayItMovedMostOnce) {
    struct Case {
        std::vector<glm::vec2> points;
        std::vector<Key> turns;
    };
    // Strokes start at (100, 100) and y grows downwards: (150, 110) is 50 across against 10 down,
    // so Right, while (120, 120) is 20 each way, short of 40.
    const std::vector<Case> cases = {
        {{{150, 110}}, {Key::Right}},
        {{{60, 90}}, {Key::Left}},
        {{{110, 30}}, {Key::Up}},
        {{{90, 180}}, {Key::Down}},
        // Turned as soon as it went far enough, and not again on the way.
        {{{145, 100}, {145, 200}, {300, 200}}, {Key::Right}},
        // Too short: a tap, not a swipe.
        {{{120, 120}}, {}},
    };
    for (const Case& c : cases) {
        SwipeSteering swipe;
        EXPECT_EQ(Stroke(swipe, c.points), c.turns) << "to " << c.points.back().x << "," << c.points.back().y;
    }
}

TEST(SwipeSteering, OnlyWhilePlayedAndOnlyTheFingerThatStartedIt) {
    SwipeSteering swipe;
    EXPECT_TRUE(Stroke(swipe, {{200, 100}}, false).empty()) << "menus scroll nothing and steer nothing";
    EXPECT_EQ(Stroke(swipe, {{200, 100}}), std::vector<Key>{Key::Right}) << "each stroke turns again";

    EXPECT_FALSE(swipe.See(At(PlatformEventType::PointerDown, 1, 100, 100), kWidth, true));
    // Pointer 2 ends 200 to the right, which would be a Right turn if it counted. It must also
    // leave pointer 1's stroke alive, whose release 200 below its start still gives Down.
    EXPECT_FALSE(swipe.See(At(PlatformEventType::PointerUp, 2, 300, 100), kWidth, true)) << "another finger";
    EXPECT_EQ(swipe.See(At(PlatformEventType::PointerUp, 1, 100, 300), kWidth, true), Key::Down);
}

}  // namespace
