#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

// The base of the desktop services' own windows (sign-in prompt, share
// sheet, leaderboards, advert): a canvas above everything else whose
// backdrop takes every tap, while the keyboard and controller reach only the
// topmost overlay. Each is pressable by name ("ShareSheet.Copy") like a
// screen's button, and Escape does what its cancel or close button does.
// Without a mouse, the arrow keys (or D-pad) move a highlight from button to
// button in the order they were made, and Enter or Space (or the
// controller's A) presses the highlighted one.
class ServiceOverlay : public engine::Behaviour {
public:
    // The overlays open now, in the order they were opened (topmost last).
    static std::vector<ServiceOverlay*> OpenOverlays();
    static ServiceOverlay* Topmost();
    static ServiceOverlay* Find(std::string_view name);
    // Called with each platform event before the game's own input: while an
    // overlay is open, Escape (or the back key, or a controller's B or Back)
    // cancels the topmost, arrows and Enter work its buttons, and every other
    // key, controller and pointer event stops here, so nothing under the
    // overlays reacts; a pointer that went down on an overlay stays its own
    // until it comes up, even if its tap closed the overlay. Focus, resize,
    // quit and the fullscreen keys (F11, Alt+Enter) go on. True when the
    // event was taken.
    static bool Consume(const engine::PlatformEvent& event);

    // "SignInPrompt", "ShareSheet", "Leaderboards", "Advert".
    virtual std::string_view OverlayName() const = 0;
    // What Escape does: the overlay's cancel or close.
    virtual void Cancel() = 0;

    // The shown button bound to `<OverlayName>.<name>` with `argument`, or null.
    engine::Button* ShownButton(const std::string& name, const std::string& argument);
    // Presses that button as a tap would; false with `error` saying why not
    // (not shown, or not interactable now).
    bool Press(const std::string& name, const std::string& argument, std::string& error);
    // Closes the overlay (at the end of the frame).
    void Close();
    bool Closing() const { return closing_; }
    // The button the keyboard would press; null when none can be pressed.
    engine::Button* Highlighted();

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Builds the overlay's root with its canvas just above the open overlays.
    static engine::SceneObject& MakeRoot(engine::Engine& engine, const std::string& name, float shade);
    // The button highlighted when the overlay opens.
    void SetDefaultButton(engine::Button& button);

private:
    // The overlay's buttons that can be pressed now, in the order they were made.
    std::vector<engine::Button*> PressableButtons();
    // Moves the highlight `step` buttons on (wrapping round).
    void MoveHighlight(int step);
    void ShowHighlight(engine::Button* button);

    bool closing_ = false;
    engine::Ref<engine::Button> highlighted_;
    engine::Ref<engine::SceneObject> highlight_;
};
