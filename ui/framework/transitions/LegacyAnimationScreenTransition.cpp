/*
 * Animate settles the run before it, then starts a coroutine that rewinds the player's clip
 * states, plays and waits out the clip. The callback of the current run is kept in
 * previousCallbackWhenFinished, which both the coroutine's end and the next Animate empty through
 * FinishPrevious, so it runs at most once whichever comes first.
 */
#include "ui/framework/transitions/LegacyAnimationScreenTransition.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ClipPlayer.h"

namespace UIFramework::Examples {

void LegacyAnimationScreenTransition::Animate(engine::Transform& target, std::function<void()> callWhenFinished) {
    // Must come before the stop: a stopped routine never reaches its own FinishPrevious.
    FinishPrevious();
    StopAllRoutines();
    auto* player = target.Owner().GetComponent<engine::ClipPlayer>();
    if (player == nullptr) {
        engine::Log::Error("[LegacyAnimationScreenTransition] No Animation component in " + target.Owner().Name());
        if (callWhenFinished) callWhenFinished();
        return;
    }
    if (clip) player->SetClip(clip);
    StartRoutine(PlayAnimationRoutine(player->RefAs<engine::ClipPlayer>(), std::move(callWhenFinished)));
}

engine::Routine LegacyAnimationScreenTransition::PlayAnimationRoutine(engine::Ref<engine::ClipPlayer> player,
                                                                      std::function<void()> callWhenFinished) {
    previousCallbackWhenFinished = std::move(callWhenFinished);
    for (engine::ClipPlayer::ClipState& state : player->States()) {
        const float length = state.clip ? state.clip->Length() : 0.0f;
        // In reverse a 2 s clip starts at time 2 and runs back at speed -1.
        state.time = playReverse ? length : 0.0f;
        state.speed = playReverse ? -1.0f : 1.0f;
    }
    player->Play();
    const float length = player->Clip() ? player->Clip()->Length() : 0.0f;
    co_await engine::WaitSeconds{length};
    // This routine ends here, so only the callback is left to finish.
    FinishPrevious();
}

void LegacyAnimationScreenTransition::FinishPrevious() {
    // Emptied before the call, so a callback that starts another run is not called again by it.
    if (std::function<void()> previous = std::exchange(previousCallbackWhenFinished, nullptr)) previous();
}

}  // namespace UIFramework::Examples
