#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

// Plays named clips on its object and the objects below it, one at a time,
// without a state machine. Each clip has a state with its own time and
// speed; a negative speed plays it backwards. A playing clip advances by
// the scaled frame time, writes its values every frame, and stops once its
// time leaves 0..length, after writing the values at the end it reached.
class ClipPlayer final : public Behaviour {
public:
    struct ClipState {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0.0f;
        float speed = 1.0f;
    };

    // Adds a clip (once); the first added is the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The default clip, or null.
    const std::shared_ptr<const AnimationClip>& Clip() const;
    // Makes a clip the default one, adding it if needed.
    void SetClip(std::shared_ptr<const AnimationClip> clip);

    std::vector<ClipState>& States() { return states_; }
    // The state of the clip of that name, or null.
    ClipState* State(std::string_view name);

    // Plays the default or the named clip from its state's time, stopping
    // any other, and writes its values at once. False when there is no such
    // clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop() { playing_ = -1; }
    bool IsPlaying() const { return playing_ >= 0; }

    // Advances the playing clip by dt seconds; the engine's frame calls it.
    void Step(float dt);

    // While a clip plays on scaled time that moves.
    bool NeedsFrames() const override;

protected:
    void OnFrame() override;

private:
    bool PlayState(int index);

    std::vector<ClipState> states_;
    int default_ = -1;
    int playing_ = -1;
};

}  // namespace engine
