#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline. The sequence drives its
// children by time alone: a child's own update kind, time scale setting and
// pause are not used, and a child must not be stepped on its own.
//
// Forward play runs each child from its place on the timeline and each
// callback when the playhead reaches it. A Restart loop rewinds every child
// to its start before the next pass; the backward pass of a Yoyo loop plays
// the children backwards and runs no callbacks (neither the sequence's nor
// the children's completions). A child's own loops and delay count as part
// of its length; a child with endless loops plays once here.
//
// A child's length is taken when it is added, so its delay and loops are set
// before, and a sequence is added to another once it is complete. Nothing
// can be added once the sequence has begun (after its delay).
class TweenSequence final : public Tween {
public:
    TweenSequence();

    // Makes this an empty sequence with default settings.
    void Setup();

    // Each returns false, and adds nothing, once the sequence has begun.
    // At the current end of the timeline.
    bool Append(Tween& child);
    // At the start of the tween added last (0 if none).
    bool Join(Tween& child);
    // At `at` seconds; the timeline grows if the child ends after its end.
    bool Insert(float at, Tween& child);
    // Lengthens the timeline by `seconds` of nothing.
    bool AppendInterval(float seconds);
    // Runs `callback` when forward play reaches the current end.
    bool AppendCallback(std::function<void()> callback);

    template <class F>
    void ForEachChild(F&& visit) const {
        for (const Entry& entry : entries_) {
            if (entry.tween) visit(*entry.tween);
        }
    }

    bool Targets(const void* key) const override;
    bool LinksAlive() const override;

protected:
    void Begin() override;
    void Render(float position, float progress, bool jump) override;
    void OnPassEnd(float end, float next) override;
    void ReleaseTarget() override;

private:
    enum class EntryState : std::uint8_t { Before, Inside, Done };
    struct Entry {
        float start = 0.0f;
        float length = 0.0f;
        Tween* tween = nullptr;
        std::function<void()> callback;
        EntryState state = EntryState::Before;
    };

    bool CanAdd() const;
    bool Place(float start, Tween* tween, std::function<void()> callback);
    void MoveTo(float to, bool runCallbacks);
    void MoveForward(float to, bool runCallbacks);
    void MoveBackward(float to);

    std::vector<Entry> entries_;
    float lastStart_ = 0.0f;
    float playhead_ = 0.0f;
};

}  // namespace engine
