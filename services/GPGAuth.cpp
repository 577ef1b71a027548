/*
 * Forwards sign-in and sign-out to the installed client and turns each sign-in's answer into a log
 * line and one of two events. Sign-ins go through SetUpClient, so the client is set up whether the
 * first frame or a request comes first.
 */
#include "services/GPGAuth.h"

#include <string>

#include "engine/base/Log.h"
#include "services/GameServicesClient.h"

namespace {

constexpr std::string_view kOnceResult = "GPG SignInOnce Result: ";
constexpr std::string_view kAlwaysResult = "GPG SignInAlways Result: ";

GameServicesClient* Client() {
    GameServicesClient* client = GameServicesClient::Installed();
    if (!client) engine::Log::Warning("[GPGAuth] There is no game-services client to sign in with");
    return client;
}

}  // namespace

void GPGAuth::OnFirstFrame() { SetUpClient(); }

GameServicesClient* GPGAuth::SetUpClient() {
    GameServicesClient* client = Client();
    // The flag is set only once a client was found, so without one a later call tries again.
    if (!client || clientSetUp_) return client;
    const GameServicesConfiguration config = GameServicesClient::DefaultConfiguration();
    client->Initialize(config);
    client->SetDebugLogging(true);
    GameServicesClient::Activate(client);
    clientSetUp_ = true;
    return client;
}

void GPGAuth::SignInOnce() {
    if (GameServicesClient* client = SetUpClient()) {
        // The answer arrives in a later frame, so the completion holds a Ref and checks it then
        // instead of capturing `this`.
        engine::Ref<GPGAuth> self = RefAs<GPGAuth>();
        client->Authenticate(SignInInteractivity::CanPromptOnce, [self](SignInStatus status) {
            if (GPGAuth* auth = self.Get()) auth->OnSignInResult(kOnceResult, status);
        });
    }
}

void GPGAuth::SignIn() {
    if (GameServicesClient* client = SetUpClient()) {
        engine::Ref<GPGAuth> self = RefAs<GPGAuth>();
        client->Authenticate(SignInInteractivity::CanPromptAlways, [self](SignInStatus status) {
            if (GPGAuth* auth = self.Get()) auth->OnSignInResult(kAlwaysResult, status);
        });
    }
}

void GPGAuth::SignOut() {
    // Without a client only the sign-out itself is skipped; the event is still raised.
    if (GameServicesClient* client = Client()) client->SignOut();
    GPGSignInFailedEvent.Raise();
}

bool GPGAuth::IsAuthenticated() const {
    // Asks Installed() directly, so a query without a client logs no warning.
    const GameServicesClient* client = GameServicesClient::Installed();
    return client && client->IsAuthenticated();
}

void GPGAuth::OnSignInResult(std::string_view prefix, SignInStatus status) {
    engine::Log::Info(std::string(prefix) + ToString(status));
    if (status == SignInStatus::Success)
        GPGSignInSuccessEvent.Raise();
    else
        GPGSignInFailedEvent.Raise();
}
