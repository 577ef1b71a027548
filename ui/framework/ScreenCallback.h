#pragma once
#include "engine/base/Event.h"

namespace UIFramework {

class IUIScreenController;

// The four callbacks of a screen controller: each handler gets the controller.
using ScreenCallback = engine::Event<IUIScreenController&>;

}  // namespace UIFramework
