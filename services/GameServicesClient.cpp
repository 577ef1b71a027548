/*
 * Keeps two process-wide pointers: the installed client, of which a shared owner is held here, and
 * the active one, a plain pointer that owns nothing.
 */
#include "services/GameServicesClient.h"

namespace {
std::shared_ptr<GameServicesClient>& InstalledClient() {
    static std::shared_ptr<GameServicesClient> client;
    return client;
}
GameServicesClient* g_social = nullptr;
}  // namespace

void GameServicesClient::Install(std::shared_ptr<GameServicesClient> client) {
    // Has to come before the assignment, which may destroy the old client and would leave g_social
    // dangling.
    if (g_social == InstalledClient().get()) g_social = nullptr;
    InstalledClient() = std::move(client);
}

GameServicesClient* GameServicesClient::Installed() { return InstalledClient().get(); }

void GameServicesClient::Activate(GameServicesClient* client) { g_social = client; }

GameServicesClient* GameServicesClient::Social() { return g_social; }
