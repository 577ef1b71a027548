/*
 * Passes unscaled engine time to the advert service each frame, and does nothing once the service
 * has gone.
 */
#include "services/local/HouseAdvertClock.h"

#include "engine/core/Engine.h"
#include "services/local/HouseAdvertService.h"

void HouseAdvertClock::OnFrame() {
    const auto service = service_.lock();
    if (service && *service) (*service)->Tick(Owner().GetEngine().GetTime().unscaledTime);
}
