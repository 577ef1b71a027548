#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/local/ServiceOverlay.h"

// The desktop game services' sign-in prompt: "sign in as NAME?" with Sign in
// and Not now. The answer is given once, when the player picks one (Escape
// is Not now), and the prompt closes.
class SignInPromptOverlay final : public ServiceOverlay {
public:
    using Answer = std::function<void(bool signIn)>;

    static SignInPromptOverlay& Open(engine::Engine& engine, const std::string& playerName, Answer answer);

    std::string_view OverlayName() const override { return "SignInPrompt"; }
    void Cancel() override { Choose(false); }

private:
    void Choose(bool signIn);

    Answer answer_;
};
