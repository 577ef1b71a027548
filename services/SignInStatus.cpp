/*
 * Turns a sign-in status into its enumerator's name for text output.
 */
#include "services/SignInStatus.h"

std::string ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::UiSignInRequired: return "UiSignInRequired";
        case SignInStatus::AlreadyInProgress: return "AlreadyInProgress";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::DeveloperError: return "DeveloperError";
    }
    // Reached only by a value that has no case above, which is given as its number; a new
    // enumerator needs its own case.
    return std::to_string(static_cast<int>(status));
}
