#pragma once

namespace engine {

// Easing curves: Linear and the standard Penner set.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for a linear progress t. t is clamped to [0, 1] and the
// ends map exactly to 0 and 1, so a tween always lands on its end values; in
// between, Back and Elastic leave [0, 1] by design.
float EaseValue(Ease ease, float t);

}  // namespace engine
