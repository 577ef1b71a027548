/*
 * Pumps the installed services once per call, doing nothing unless they are online.
 */
#include "services/online/OnlineScoresPump.h"

#include "services/online/OnlineGameServicesClient.h"

void OnlineScoresPump::OnFrame() {
    if (auto* online = dynamic_cast<OnlineGameServicesClient*>(GameServicesClient::Installed())) online->Pump();
}
