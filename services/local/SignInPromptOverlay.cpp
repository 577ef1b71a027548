/*
 * Asks the player whether to sign in and hands the choice to a callback. Open builds the panel and
 * stores the callback; both buttons and Cancel lead to Choose, which closes the prompt before it
 * answers.
 */
#include "services/local/SignInPromptOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasImage.h"
#include "services/local/OverlayWidgets.h"

SignInPromptOverlay& SignInPromptOverlay::Open(engine::Engine& engine, const std::string& playerName, Answer answer) {
    engine::SceneObject& root = MakeRoot(engine, "SignInPrompt", 0.55f);
    auto& overlay = root.AddComponent<SignInPromptOverlay>();
    overlay.answer_ = std::move(answer);
    engine::SceneObject& panel = OverlayWidgets::Panel(root, "Panel", {900.0f, 620.0f}, {0.0f, 0.0f}).Owner();
    OverlayWidgets::Label(panel, "Title", "Game services", {820.0f, 80.0f}, {0.0f, 210.0f}, 52.0f,
                          OverlayWidgets::kSoftText);
    OverlayWidgets::Label(panel, "Question", "Sign in as " + playerName + "?", {820.0f, 200.0f}, {0.0f, 60.0f}, 64.0f);
    // The buttons test this Ref before use, so a click that comes after the overlay is gone does
    // nothing.
    engine::Ref<SignInPromptOverlay> self = overlay.RefAs<SignInPromptOverlay>();
    OverlayWidgets::Button(panel, "SignInPrompt.NotNow", "", "Not now", {360.0f, 130.0f}, {-200.0f, -190.0f},
                           [self] { if (self) self->Choose(false); }, OverlayWidgets::kQuiet);
    overlay.SetDefaultButton(OverlayWidgets::Button(panel, "SignInPrompt.SignIn", "", "Sign in", {360.0f, 130.0f},
                                                    {200.0f, -190.0f}, [self] { if (self) self->Choose(true); }));
    return overlay;
}

void SignInPromptOverlay::Choose(bool signIn) {
    // A second press while the prompt is closing is ignored.
    if (Closing()) return;
    Close();
    // The callback is moved out of the member before it runs, so a repeated call would find it
    // empty.
    if (Answer answer = std::exchange(answer_, {})) answer(signIn);
}
