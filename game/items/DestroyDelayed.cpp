/*
 * Waits as long as the neighbouring score text lives, then destroys the object they share.
 */
#include "game/items/DestroyDelayed.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/score/ScoreText.h"

void DestroyDelayed::OnFirstFrame() {
    const ScoreText* text = Owner().GetComponent<ScoreText>();
    if (!text) {
        engine::Log::Error("DestroyDelayed on '" + Owner().Name() +
                           "' needs a ScoreText on the same object; the object is not destroyed");
        return;
    }
    // Copied once, so a later change to the text's duration does not move the moment of
    // destruction.
    duration = text->aliveDuration;
    StartRoutine(DestroyAfter(duration));
}

engine::Routine DestroyDelayed::DestroyAfter(float dur) {
    co_await engine::WaitSeconds{dur};
    Owner().GetEngine().Destroy(Owner());
}
