#pragma once
#include <string>

// How a sign-in ended, as the game-services client reports it.
enum class SignInStatus {
    Success,
    // The player turned the prompt down.
    Canceled,
    // Prompt-once mode, and the player has already answered the prompt once.
    UiSignInRequired,
    // Another sign-in is still waiting for its answer.
    AlreadyInProgress,
    // The client could not reach its service.
    NetworkError,
    // The client's own data could not be read or written.
    InternalError,
    // The client was used before it was initialised.
    DeveloperError,
};

// "Success", "Canceled", "UiSignInRequired", ...
std::string ToString(SignInStatus status);
