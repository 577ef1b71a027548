#pragma once
#include "engine/base/Ref.h"

namespace UIFramework {

class UIFrame;

// A liveness-checked reference to a frame, for code that sees UIFrame only
// as a declared class.
engine::Ref<UIFrame> FrameRef(UIFrame* frame);

}  // namespace UIFramework
