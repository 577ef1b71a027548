#pragma once
#include <cstdint>

#include "game/core/Event.h"

// Asks for bombs; listeners take how many to create.
class CreateBombEventBase : public Event<std::int32_t> {};
