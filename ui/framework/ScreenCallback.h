#pragma once
#include "ui/framework/Multicast.h"

namespace UIFramework {

class IUIScreenController;

// The four callbacks of a screen controller: each handler gets the controller.
using ScreenCallback = Multicast<IUIScreenController&>;

}  // namespace UIFramework
