/*
 * Keeps child tweens and callbacks as entries sorted by start time and plays them by moving a
 * playhead over the list. The adding methods go through CanAdd, and those that add an entry end in
 * Place, which also grows the duration. Render and OnPassEnd both lead to MoveTo, which picks a
 * direction by comparing the new position with the last one. Each entry's state remembers where
 * the playhead stands relative to it, so a finished entry is left alone until a backward move
 * reopens it.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Room for the usual handful of steps, so building a sequence from a warm
// one allocates nothing.
constexpr std::size_t kReservedEntries = 8;

}  // namespace

TweenSequence::TweenSequence() { entries_.reserve(kReservedEntries); }

void TweenSequence::Setup() {
    ResetTimeline(0.0f);
    ReleaseTarget();
}

bool TweenSequence::CanAdd() const {
    if (!HasBegun()) return true;
    Log::Warning("A sequence that has begun playing cannot take more tweens or callbacks");
    return false;
}

bool TweenSequence::Append(Tween& child) { return CanAdd() && Place(Duration(), &child, nullptr); }

// Only tweens move lastStart_, not callbacks or intervals. After a 2 s tween, a 1 s interval and
// another tween, that tween starts at 3 and a joined one does too.
bool TweenSequence::Join(Tween& child) { return CanAdd() && Place(lastStart_, &child, nullptr); }

bool TweenSequence::Insert(float at, Tween& child) { return CanAdd() && Place(std::max(0.0f, at), &child, nullptr); }

bool TweenSequence::AppendInterval(float seconds) {
    if (!CanAdd()) return false;
    SetDuration(Duration() + std::max(0.0f, seconds));
    return true;
}

bool TweenSequence::AppendCallback(std::function<void()> callback) {
    return CanAdd() && Place(Duration(), nullptr, std::move(callback));
}

bool TweenSequence::Place(float start, Tween* tween, std::function<void()> callback) {
    float length = 0.0f;
    if (tween) {
        // An endless child has no end to lay on the timeline, so its loops must be cut to one
        // before TotalDuration is read.
        if (tween->Loops() < 0) {
            Log::Warning("A tween with endless loops plays once in a sequence");
            tween->SetLoops(1, tween->GetLoopType());
        }
        length = tween->TotalDuration();
        lastStart_ = start;
    }
    // Kept in order of start time, ties in order of adding, so forward play
    // can walk the list once.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                                     [](float s, const Entry& entry) { return s < entry.start; });
    entries_.insert(at, Entry{start, length, tween, std::move(callback), EntryState::Before});
    SetDuration(std::max(Duration(), start + length));
    return true;
}

bool TweenSequence::Targets(const void* key) const {
    if (Tween::Targets(key)) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [key](const Entry& entry) { return entry.tween && entry.tween->Targets(key); });
}

bool TweenSequence::LinksAlive() const {
    if (!Tween::LinksAlive()) return false;
    return std::all_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return !entry.tween || entry.tween->LinksAlive(); });
}

void TweenSequence::Begin() { playhead_ = 0.0f; }

void TweenSequence::Render(float position, float, bool jump) { MoveTo(position, !jump); }

void TweenSequence::OnPassEnd(float end, float next) {
    MoveTo(end, true);
    // On a pass that ends at 3 with the next starting at 0, the first move finishes the entries up
    // to 3 and this one rewinds them silently. A callback in the first may have ended the
    // sequence, hence the IsActive test.
    if (next != end && IsActive()) MoveTo(next, false);
}

void TweenSequence::ReleaseTarget() {
    entries_.clear();
    lastStart_ = 0.0f;
    playhead_ = 0.0f;
}

void TweenSequence::MoveTo(float to, bool runCallbacks) {
    const float from = playhead_;
    playhead_ = to;
    // An unchanged position counts as forward, so entries that start at 0 run on a first render at
    // 0.
    if (to >= from) {
        MoveForward(to, runCallbacks);
    } else {
        MoveBackward(to);
    }
}

// Entries are walked by index and re-read after every call out: a callback
// may kill this sequence, which then stops at once.
void TweenSequence::MoveForward(float to, bool runCallbacks) {
    for (std::size_t i = 0; i < entries_.size() && IsActive(); ++i) {
        Entry& entry = entries_[i];
        if (entry.state == EntryState::Done || entry.start > to) continue;
        if (!entry.tween) {
            // Marked before the call, so a forward move made from within the callback would not
            // run it again.
            entry.state = EntryState::Done;
            if (runCallbacks && entry.callback) entry.callback();
            continue;
        }
        const float local = to - entry.start;
        // A step that overshoots still lands the child on its exact end: with start 1 and length
        // 2, moving to 4 gives local 3, and the child goes to 2.
        const bool done = local + kTimeEpsilon >= entry.length;
        entry.state = done ? EntryState::Done : EntryState::Inside;
        entry.tween->Goto(done ? entry.length : local);
    }
}

void TweenSequence::MoveBackward(float to) {
    // Walked from the back so that, where children share a property, the earliest one writes last
    // and its start value remains.
    for (std::size_t i = entries_.size(); i-- > 0 && IsActive();) {
        Entry& entry = entries_[i];
        if (entry.state == EntryState::Before) continue;
        // Landing exactly on the start reopens the entry, so the next forward move runs it again.
        if (to <= entry.start) {
            entry.state = EntryState::Before;
            if (entry.tween) entry.tween->Rewind();
        } else if (entry.tween && to < entry.start + entry.length) {
            entry.state = EntryState::Inside;
            entry.tween->Goto(to - entry.start);
        }
    }
}

}  // namespace engine
