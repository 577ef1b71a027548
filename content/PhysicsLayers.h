#pragma once

namespace engine {
class PhysicsSystem;
}

// The physics layers of the game's content and which of them may touch.
namespace PhysicsLayers {

inline constexpr int Default = 0;
inline constexpr int Head = 8;      // the snake's head: meets everything below
inline constexpr int Body = 9;      // body nodes: meet only the head
inline constexpr int Board = 10;    // walls and obstacles
inline constexpr int Items = 11;    // fruit and bombs

// Body nodes never meet each other, walls, obstacles or items: only the head
// ends a game, and the node behind the head is ignored pairwise by the snake.
void Configure(engine::PhysicsSystem& physics);

}  // namespace PhysicsLayers
