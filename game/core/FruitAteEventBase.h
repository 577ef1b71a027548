#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/base/Event.h"

// Raised when a fruit is eaten; listeners take the score the fruit adds and
// the fruit's position.
class FruitAteEventBase : public engine::Event<std::int32_t, glm::vec3> {};
