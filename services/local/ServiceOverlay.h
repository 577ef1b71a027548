#pragma once
#include <string>
#include <string_view>
#include <vector>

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
class ServiceOverlay : public engine::Behaviour {
public:
    // The overlays open now, in the order they were opened (topmost last).
    static std::vector<ServiceOverlay*> OpenOverlays();
    static ServiceOverlay* Topmost();
    static ServiceOverlay* Find(std::string_view name);
    // Called with each platform event before the game's own input: while an
    // overlay is open, Escape (or the back key, or a controller's B or Back)
    // cancels the topmost and every other key, controller and pointer event
    // stops here, so nothing under the overlays reacts. Focus, resize and
    // quit go on. True when the event was taken.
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

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Builds the overlay's root with its canvas just above the open overlays.
    static engine::SceneObject& MakeRoot(engine::Engine& engine, const std::string& name, float shade);

private:
    bool closing_ = false;
};
