/*
 * Starts one routine on the first frame, which waits and then destroys the owning object.
 */
#include "game/items/DestroyDelayedGeneric.h"

#include "engine/core/Engine.h"

void DestroyDelayedGeneric::OnFirstFrame() { StartRoutine(DestroyAfter(duration)); }

engine::Routine DestroyDelayedGeneric::DestroyAfter(float dur) {
    co_await engine::WaitSeconds{dur};
    Owner().GetEngine().Destroy(Owner());
}
