/*
 * Plays animation clips on the object that owns the player, one at a time. Each clip has a state
 * with its own time and speed; playing picks a state, and every frame Step advances its time and
 * applies the clip. States are only appended, so the indices kept for the default and the playing
 * clip stay good.
 */
#include "engine/ui/ClipPlayer.h"

#include "engine/core/Engine.h"

namespace engine {

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Duplicates are told by pointer, not by name. Of two clips that share a name, the lookups by
    // name find the one added first.
    for (const ClipState& state : states_)
        if (state.clip == clip) return;
    states_.push_back({std::move(clip)});
    if (default_ < 0) default_ = 0;
}

const std::shared_ptr<const AnimationClip>& ClipPlayer::Clip() const {
    static const std::shared_ptr<const AnimationClip> none;
    return default_ < 0 ? none : states_[static_cast<std::size_t>(default_)].clip;
}

void ClipPlayer::SetClip(std::shared_ptr<const AnimationClip> clip) {
    // A null clip is not added and matches no state, so the default stays as it was.
    AddClip(clip);
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip == clip) default_ = static_cast<int>(i);
}

ClipPlayer::ClipState* ClipPlayer::State(std::string_view name) {
    for (ClipState& state : states_)
        if (state.clip->Name() == name) return &state;
    return nullptr;
}

bool ClipPlayer::Play() { return PlayState(default_); }

bool ClipPlayer::Play(std::string_view name) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip->Name() == name) return PlayState(static_cast<int>(i));
    return false;
}

bool ClipPlayer::PlayState(int index) {
    if (index < 0) return false;
    playing_ = index;
    ClipState& state = states_[static_cast<std::size_t>(index)];
    state.clip->ReportMissingTargets(Owner());
    // Applied at once, so the pose shows before the next Step. The time is not rewound: the clip
    // goes on from where its state stands.
    state.clip->Apply(Owner(), state.time);
    return true;
}

void ClipPlayer::Step(float dt) {
    if (playing_ < 0) return;
    ClipState& state = states_[static_cast<std::size_t>(playing_)];
    const float length = state.clip->Length();
    state.time += dt * state.speed;
    bool ended = false;
    // With length 2, a step of 0.2 from 1.9 reaches 2.1, is held at 2, applied, and then ends
    // play. Negative speeds end at 0 in the same way, while a looping clip's time runs on
    // unwrapped into Apply.
    if (!state.clip->Loops() && state.time > length) {
        state.time = length;
        ended = true;
    } else if (!state.clip->Loops() && state.time < 0.0f) {
        state.time = 0.0f;
        ended = true;
    }
    state.clip->Apply(Owner(), state.time);
    if (ended) playing_ = -1;
}

bool ClipPlayer::NeedsFrames() const {
    return playing_ >= 0 && states_[static_cast<std::size_t>(playing_)].speed != 0.0f &&
           Owner().GetEngine().TimeScale() > 0.0f;
}

void ClipPlayer::OnFrame() { Step(Owner().GetEngine().GetTime().deltaTime); }

}  // namespace engine
