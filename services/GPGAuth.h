#pragma once
#include <string_view>

#include "engine/base/Event.h"
#include "game/core/Singleton.h"
#include "services/SignInStatus.h"

class GameServicesClient;

// Signs the player in to the game services and out again, and tells the
// screens how it went through two events. The client alone knows whether a
// player is signed in; ask IsAuthenticated() each time.
class GPGAuth : public Singleton<GPGAuth> {
public:
    static constexpr std::string_view FullName() { return "GPGAuth"; }

    // Raised when a sign-in succeeds.
    engine::Event<> GPGSignInSuccessEvent;
    // Raised when a sign-in ends in any other way, and after a sign-out.
    engine::Event<> GPGSignInFailedEvent;

    // Configures and initialises the installed client, switches its debug
    // logging on and makes it the social provider, in this order; a sign-in
    // asked for before the first frame (the first screen asks at once) sets
    // the client up first.
    void OnFirstFrame() override;

    // The one automatic sign-in of a run: the client may prompt only until
    // the player has answered once.
    void SignInOnce();
    // A sign-in that may always prompt.
    void SignIn();
    // Signs out, then raises GPGSignInFailedEvent.
    void SignOut();
    bool IsAuthenticated() const;

private:
    // The installed client, set up once; null when there is none.
    GameServicesClient* SetUpClient();
    // Logs `prefix` and the status, then raises the matching event.
    void OnSignInResult(std::string_view prefix, SignInStatus status);

    bool clientSetUp_ = false;
};
