#pragma once
#include <string_view>

#include "engine/platform/PlatformEvents.h"

// A key by its place on the keyboard, from a KeyboardEvent's `code`
// ("KeyW", "ArrowLeft", "Digit3", "Escape"); Unknown for the rest.
engine::Key WebKeyFromCode(std::string_view code);
