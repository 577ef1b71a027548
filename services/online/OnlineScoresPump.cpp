/*
 * Looks up the installed game services afresh at each call, so frames do nothing and are not asked
 * for unless those services are the online kind.
 */
#include "services/online/OnlineScoresPump.h"

#include "services/online/OnlineGameServicesClient.h"

void OnlineScoresPump::OnFrame() {
    if (auto* online = dynamic_cast<OnlineGameServicesClient*>(GameServicesClient::Installed())) online->Pump();
}

bool OnlineScoresPump::NeedsFrames() const {
    auto* online = dynamic_cast<OnlineGameServicesClient*>(GameServicesClient::Installed());
    return online && (online->Scores().Busy() || online->WaitingForBoards());
}
