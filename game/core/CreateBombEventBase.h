#pragma once
#include <cstdint>

#include "engine/base/Event.h"

// Asks for bombs; listeners take how many to create.
class CreateBombEventBase : public engine::Event<std::int32_t> {};
