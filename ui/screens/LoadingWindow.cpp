/*
 * Runs a two-phase timer, advanced by OnFrame. OnPropertiesSet resets it; the first phase then
 * switches the eyes on, and the second holds the full row before handing over to the title window
 * or the callback. Both phases share one counter, which is set back to zero between them.
 */
#include "ui/screens/LoadingWindow.h"

#include "engine/core/Engine.h"
#include "services/GPGAuth.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

void LoadingWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    if (engine::Transform* eyes = loading_eyes.Get())
        for (engine::Transform* eye : eyes->Children()) eye->Owner().SetActive(false);
    childIndex = 0;
    counter = 0.0f;
    startLoading = true;
    finishUpLoading = false;
    if (firstTimeLoading)
        if (GPGAuth* auth = GPGAuth::Instance()) auth->SignInOnce();
}

void LoadingWindow::OnFrame() {
    const float dt = Owner().GetEngine().GetTime().deltaTime;
    const LoadingWindowProperties* props = Properties().get();
    if (startLoading) {
        counter += dt;
        engine::Transform* eyes = loading_eyes.Get();
        const std::int32_t n = eyes ? static_cast<std::int32_t>(eyes->ChildCount()) : 0;
        const float duration = props ? props->duration : 0.0f;
        // With 4 eyes and 2 s the eyes are due at 0, 0.5, 1 and 1.5 s. One comes on per frame at
        // most, so a long frame delays eyes but skips none. With no eyes the first test fails
        // before the division is reached.
        if (childIndex < n && counter >= (duration / static_cast<float>(n)) * static_cast<float>(childIndex)) {
            eyes->GetChild(static_cast<std::size_t>(childIndex))->Owner().SetActive(true);
            ++childIndex;
        }
        // True in the same frame as the last eye, so the hold is timed from that moment.
        if (childIndex >= n) {
            startLoading = false;
            finishUpLoading = true;
            counter = 0.0f;
        }
    } else if (finishUpLoading) {
        counter += dt;
        if (counter > (props ? props->finishUpDuration : 0.0f)) {
            finishUpLoading = false;
            if (firstTimeLoading) {
                firstTimeLoading = false;
                if (UIFramework::UIFrame* frame = Frame()) {
                    frame->CloseWindow(ScreenId::LoadingWIndow);
                    frame->OpenWindow(ScreenId::TitleWindow);
                }
            } else if (props && props->callAfterFinished) {
                // The callback may show this window again with new properties.
                const auto callback = props->callAfterFinished;
                // The local copy keeps the function object alive even if the call replaces the
                // properties that held it.
                callback();
            }
        }
    }
}

int LoadingWindow::EyesShown() const {
    const engine::Transform* eyes = loading_eyes.Get();
    if (!eyes) return 0;
    int shown = 0;
    for (const engine::Transform* eye : eyes->Children()) shown += eye->Owner().ActiveSelf() ? 1 : 0;
    return shown;
}

engine::SceneObject* LoadingWindow::FieldObject(std::string_view name) const {
    if (name == "loading_eyes" && loading_eyes) return &loading_eyes->Owner();
    return nullptr;
}
