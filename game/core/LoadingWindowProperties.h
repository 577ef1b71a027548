#pragma once
#include <functional>

#include "ui/framework/WindowProperties.h"

// One run of the loading window: the seconds over which its eyes appear,
// the seconds the full row is held, and what to call when the run is over
// (nothing on the run that opens the title window).
class LoadingWindowProperties : public UIFramework::WindowProperties {
public:
    LoadingWindowProperties(float dur, float finishDur, std::function<void()> toBeCalledAfterFinished)
        : duration(dur), finishUpDuration(finishDur), callAfterFinished(std::move(toBeCalledAfterFinished)) {}

    float duration;
    float finishUpDuration;
    std::function<void()> callAfterFinished;
};
